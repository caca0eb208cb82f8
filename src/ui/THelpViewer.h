#pragma once

#include <QDialog>

class QTextBrowser;

// A small window that shows the program's HTML help file at a topic (an anchor named
// after the topic's number). One viewer serves the whole run.
class THelpViewer : public QDialog {
  Q_OBJECT

 public:
  static THelpViewer* Show(QWidget* owner, const QString& helpFile, int topic);
  QTextBrowser* Browser;
  QString CurrentFile;

 private:
  explicit THelpViewer(QWidget* owner);
};
