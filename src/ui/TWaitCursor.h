#pragma once

// Shows the wait cursor over the whole application while it lives, when asked to; the
// cursor before it comes back however the scope is left.
class TWaitCursor {
 public:
  explicit TWaitCursor(bool show = true);
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  bool Shown;
};
