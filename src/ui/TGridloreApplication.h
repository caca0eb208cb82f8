#pragma once

#include <QApplication>

#include "base/Err.h"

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

// Runs a handler of ours as one command of the player's (TErrorCommand); what escapes it
// goes to the hook right here, so it never unwinds through the window system's own code
// (which does not expect exceptions and would leak).
template <class Handler>
void RunHandler(const QObject* receiver, Handler&& handler) noexcept {
  const TErrorCommand command;
  try {
    handler();
  } catch (...) {
    ReportEscapedException(receiver);
  }
}

// A slot that runs a form's handler through RunHandler.
template <class Form>
auto HandlerSlot(Form* form, void (Form::*handler)()) {
  return [form, handler] { RunHandler(form, [&] { (form->*handler)(); }); };
}
