#pragma once

#include <QApplication>

// The application object. Nothing thrown in an event handler travels through the event
// loop: it ends in the error context's hook for unhandled errors.
class TGridloreApplication : public QApplication {
 public:
  TGridloreApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows what escaped an event handler through the hook, with the message the exception
// carries or a generic one. Call only inside a catch block.
void ReportEscapedException(const QObject* receiver);
