// The help window against a help file that is no regular file: a FIFO in its place must
// not block the program while it waits for a writer that never comes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <thread>

#include "base/Err.h"
#include "platform/FileContents.h"
#include "support/TempFolder.h"
#include "ui/THelpViewer.h"

TEST(HelpViewerTest, FifoInPlaceOfTheHelpFileIsNotOpened) {
  TTempFolder folder;
  const std::string path = folder.Path() + "Gridlore.hlp";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // A writer that answers a reader, so that a viewer which opens the FIFO comes back
  // (and fails the test) instead of hanging it.
  std::thread writer([&] {
    const int handle = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (handle < 0) return;
    const char text[] = "<p>planted</p>";
    (void)!write(handle, text, sizeof text - 1);
    close(handle);
  });
  const QString helpFile = QFile::decodeName(QByteArray::fromStdString(path));
  THelpViewer* viewer = THelpViewer::Show(nullptr, helpFile, 1);
  EXPECT_TRUE(viewer->CurrentFile.isEmpty());
  // Lets the writer go when the viewer did not open the FIFO.
  const int release = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writer.join();
  if (release >= 0) close(release);
  viewer->close();
}

namespace {

QString HelpPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

// Catches a help file read whole however large it is, which froze the window for good: past
// its bound the viewer shows the "missing" text at once and never reads the file.
TEST(HelpViewerTest, HelpFilePastItsBoundShowsTheMissingText) {
  TTempFolder folder;
  const std::string path = folder.Path() + "Huge.hlp";
  WriteWholeFile(path, "<p>planted</p>");
  std::filesystem::resize_file(path, MaxHelpFileSize + 1);
  Err.ClearError();
  Err.RaiseError(TSite("Shown"), "The error on show.");
  THelpViewer* viewer = THelpViewer::Show(nullptr, HelpPath(path), 100);
  EXPECT_FALSE(viewer->Loading());
  EXPECT_TRUE(viewer->CurrentFile.isEmpty());
  EXPECT_TRUE(viewer->Browser->toPlainText().contains("is missing"));
  EXPECT_FALSE(viewer->Browser->toPlainText().contains("planted"));
  EXPECT_EQ(Err.Description, "The error on show.");
  viewer->close();
}

// Catches a help file parsed on the window's thread, which keeps the window from answering
// while a large file loads: Show comes back before the file is shown, and the file then
// comes up at its topic.
TEST(HelpViewerTest, HelpFileLoadsWhileTheWindowGoesOnAnswering) {
  TTempFolder folder;
  const std::string path = folder.Path() + "Gridlore.hlp";
  std::string html = "<html><body><h1><a name=\"100\"></a>Window topic</h1>";
  while (html.size() < MaxHelpFileSize / 2) html += "<p>Filler text of the help file.</p>\n";
  html += "<h1><a name=\"200\"></a>Installer topic</h1></body></html>";
  WriteWholeFile(path, html);
  THelpViewer* viewer = THelpViewer::Show(nullptr, HelpPath(path), 200);
  // The parsed file is handed over through the event loop, which has not run yet.
  EXPECT_TRUE(viewer->Loading());
  EXPECT_TRUE(viewer->CurrentFile.isEmpty());
  QTRY_VERIFY_WITH_TIMEOUT(!viewer->Loading(), 30000);
  EXPECT_EQ(viewer->CurrentFile, HelpPath(path));
  EXPECT_TRUE(viewer->Browser->toPlainText().contains("Installer topic"));
  EXPECT_TRUE(viewer->Browser->toPlainText().startsWith("Window topic"));
  viewer->close();
}
