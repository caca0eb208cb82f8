#pragma once

#include <QMainWindow>

// The game's main window.
class TGridloreForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TGridloreForm(QWidget* parent = nullptr);

  // Prepares the window to run: folders, settings, the window's place on the screen.
  void BeforeRun();
};
