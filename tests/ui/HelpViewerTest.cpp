// The help window against a help file that is no regular file: a FIFO in its place must
// not block the program while it waits for a writer that never comes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <thread>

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
