// Starting the toolkit for the program: the application object, or one clear line on stderr and
// exit status 1 when there is no display to open the window on.
#pragma once

#include <QApplication>
#include <memory>

namespace quenwick::runtime {

// The program takes no arguments, so the command line never reaches the toolkit.
std::unique_ptr<QApplication> StartApplication();

}  // namespace quenwick::runtime
