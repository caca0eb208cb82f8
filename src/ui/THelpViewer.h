#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QTextBrowser;
class QTextDocument;

// A small window that shows the program's HTML help file at a topic (an anchor named
// after the topic's number). One viewer serves the whole run.
//
// The file is read and parsed away from the window's thread, so the window keeps answering
// while a large file loads; only a regular file of at most MaxHelpFileSize (FileContents.h)
// is shown, anything else as the "missing" text.
class THelpViewer : public QDialog {
  Q_OBJECT

 public:
  static THelpViewer* Show(QWidget* owner, const QString& helpFile, int topic);
  QTextBrowser* Browser;
  // The file shown; empty while none is (missing, refused, or still loading).
  QString CurrentFile;
  // True while a file is being read for the viewer.
  bool Loading() const { return !LoadingFile.isEmpty(); }

 private:
  explicit THelpViewer(QWidget* owner);
  void StartLoading(const QString& helpFile);
  // Shows the document parsed for the load of that number; one of an older load is dropped.
  void Loaded(std::uint64_t load, QTextDocument* document);
  void ShowMissing(const QString& helpFile);

  QString LoadingFile;
  QString Anchor;
  std::uint64_t LoadNumber = 0;
};
