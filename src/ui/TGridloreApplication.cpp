/*
 * Stops exceptions at notify, through which Qt delivers events, and passes them with their
 * receiver to the error hook.
 */
#include "TGridloreApplication.h"

#include <exception>

#include "base/Err.h"

TGridloreApplication::TGridloreApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void ReportEscapedException(const QObject* receiver) {
  try {
    // Throws the current exception again to sort it by type; with none being handled, this would
    // end the program.
    throw;
  } catch (const TRaisedErr&) {
    Err.UnhandledErrorHook(receiver, "An error was raised and not handled.");
  } catch (const std::exception& e) {
    Err.UnhandledErrorHook(receiver, e.what());
  } catch (...) {
    Err.UnhandledErrorHook(receiver, "An exception of unknown type was raised.");
  }
}

bool TGridloreApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportEscapedException(receiver);
  }
  return false;
}
