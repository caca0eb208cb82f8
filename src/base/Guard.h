#pragma once

#include <exception>
#include <string>
#include <utility>

#include "Err.h"

// The guarded-function protocol. Every function that catches uses one of these helpers
// instead of writing its own try/catch ladder.
//
// Steps shared by all roles: ErrorFlag is cleared on entry, the work runs in one guarded
// block, an escaping exception is recorded by its kind (TRaisedErr keeps the raise context;
// a std::exception goes to CatchError with its message; anything else to CatchError with
// "Unknown error."), and afterwards a set ErrorFlag is trapped at the site.

namespace guard_detail {

// Runs the work; converts every exception into the record of Err. Returns true when the
// block ended by an exception.
template <class Work>
bool RunBlock(Work&& work) noexcept {
  try {
    std::forward<Work>(work)();
    return false;
  } catch (const TRaisedErr&) {
    Err.ErrorFlag = true;
  } catch (const std::exception& e) {
    Err.CatchError(e.what());
  } catch (...) {
    Err.CatchError("Unknown error.");
  }
  return true;
}

}  // namespace guard_detail

// Steps 1 to 4. Returns true when the function failed (ErrorFlag set after the block,
// whether by an exception or by a report in place); the caller then acts by its role.
template <class Work>
bool RunGuarded(const TSite& site, Work&& work) noexcept {
  Err.ErrorFlag = false;
  guard_detail::RunBlock(std::forward<Work>(work));
  if (Err.ErrorFlag) {
    Err.TrapError(site);
    return true;
  }
  return false;
}

// Same first three steps, for functions that return as soon as the block ends normally
// without looking at ErrorFlag (the stored text list's Load and Save). Returns true when
// the block ended by an exception; the site is then trapped.
template <class Work>
bool RunGuardedUntilException(const TSite& site, Work&& work) noexcept {
  Err.ErrorFlag = false;
  if (!guard_detail::RunBlock(std::forward<Work>(work))) return false;
  Err.TrapError(site);
  return true;
}

struct TNoUndo {
  void operator()() const noexcept {}
};

// Outermost handler (menu and button handlers, start-up): a failure is undone as the
// caller says and shown with the summary. Returns true when the work succeeded.
template <class Work, class Undo = TNoUndo>
bool GuardOutermost(const TSite& site, const std::string& summary, Work&& work,
                    Undo&& undo = Undo{}) noexcept {
  if (!RunGuarded(site, std::forward<Work>(work))) return true;
  Err.ErrorFlag = false;
  guard_detail::RunBlock(std::forward<Undo>(undo));
  Err.ErrorFlag = false;
  Err.ShowError(summary);
  return false;
}

// Inner operation: a failure is undone as the caller says and passed on as TRaisedErr.
template <class Work, class Undo = TNoUndo>
void GuardInner(const TSite& site, Work&& work, Undo&& undo = Undo{}) {
  if (!RunGuarded(site, std::forward<Work>(work))) return;
  Err.ErrorFlag = false;
  std::forward<Undo>(undo)();
  throw TRaisedErr{};
}

// Quiet operation: a failure stays recorded in Err but is neither shown nor passed on.
// Returns true when the work succeeded.
template <class Work>
bool GuardQuiet(const TSite& site, Work&& work) noexcept {
  const bool failed = RunGuarded(site, std::forward<Work>(work));
  Err.ErrorFlag = false;
  return !failed;
}
