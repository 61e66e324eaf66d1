// Starting the toolkit for the program: the application object, or one clear failure line and
// exit status 1 when there is no display to open the window on or the toolkit cannot draw on it.
#pragma once

#include <QApplication>
#include <memory>
#include <string>

namespace quenwick::runtime {

// "DISPLAY=<value>", or "DISPLAY is not set": which display the start uses, for failure lines.
std::string DisplayInUse();

// The program takes no arguments, so the command line never reaches the toolkit. From here on
// every toolkit message is printed as a failure line.
std::unique_ptr<QApplication> StartApplication();

}  // namespace quenwick::runtime
