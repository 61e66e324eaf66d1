// A window manager proves it runs by _NET_SUPPORTING_WM_CHECK: the root window names a window of
// the manager's, which names itself in turn. One that died leaves the root's properties behind,
// naming a window that no longer exists; the toolkit, misled by them, would ask the dead
// manager for the focus, so the focus is set here directly.
#include "runtime/window_manager.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace quenwick::runtime {
namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The window that `property` of `window` names; none if the window or the property is missing.
std::optional<xcb_window_t> WindowProperty(xcb_connection_t* connection, xcb_window_t window,
                                           xcb_atom_t property) {
  const auto cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
  xcb_generic_error_t* error = nullptr;
  const ReplyPtr<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, cookie, &error));
  std::free(error);
  if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) {
    return std::nullopt;
  }
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

}  // namespace

bool WindowManagerPresent(const QWidget& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) {
    return false;
  }
  xcb_connection_t* connection = x11->connection();
  constexpr std::string_view kCheck = "_NET_SUPPORTING_WM_CHECK";
  const auto atom_cookie = xcb_intern_atom(connection, 1, kCheck.size(), kCheck.data());
  const auto tree_cookie = xcb_query_tree(connection, static_cast<xcb_window_t>(window.winId()));
  const ReplyPtr<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(connection, atom_cookie, nullptr));
  const ReplyPtr<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, tree_cookie, nullptr));
  if (atom == nullptr || atom->atom == XCB_ATOM_NONE || tree == nullptr) {
    return false;
  }
  const auto manager = WindowProperty(connection, tree->root, atom->atom);
  return manager && WindowProperty(connection, *manager, atom->atom) == manager;
}

void TakeFocusWithoutWindowManager(const QWidget& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || WindowManagerPresent(window)) {
    return;
  }
  xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT,
                      static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
  xcb_flush(x11->connection());
}

}  // namespace quenwick::runtime
