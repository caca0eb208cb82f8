#include "THelpViewer.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>
#include <thread>

#include "base/Err.h"
#include "platform/FileContents.h"

namespace {

// The help file's bytes; false when it is no regular file or larger than its bound. The
// reading is quick; parsing them is what takes time. The error being shown stays in Err.
bool ReadHelpBytes(const QString& helpFile, std::string& bytes) {
  const TErr kept = Err;
  try {
    bytes = ReadFileBytes(QFile::encodeName(helpFile).toStdString(), MaxHelpFileSize);
    return true;
  } catch (const TRaisedErr&) {
    Err = kept;
    return false;
  }
}

}  // namespace

THelpViewer::THelpViewer(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Gridlore Help"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  Browser = new QTextBrowser(this);
  Browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Browser);
  resize(560, 520);
}

THelpViewer* THelpViewer::Show(QWidget* owner, const QString& helpFile, int topic) {
  static QPointer<THelpViewer> viewer;
  if (!viewer) viewer = new THelpViewer(owner);
  viewer->Anchor = QString::number(topic);
  if (viewer->CurrentFile == helpFile && !helpFile.isEmpty()) {
    viewer->Browser->scrollToAnchor(viewer->Anchor);
  } else if (viewer->LoadingFile != helpFile || helpFile.isEmpty()) {
    viewer->StartLoading(helpFile);
  }
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return viewer;
}

void THelpViewer::StartLoading(const QString& helpFile) {
  CurrentFile.clear();
  LoadingFile = helpFile;
  const std::uint64_t load = ++LoadNumber;
  std::string bytes;
  if (helpFile.isEmpty() || !ReadHelpBytes(helpFile, bytes)) {
    LoadingFile.clear();
    ShowMissing(helpFile);
    return;
  }
  Browser->setHtml(QStringLiteral("<p>Loading the help file...</p>"));
  QPointer<THelpViewer> self(this);
  QThread* const windowThread = thread();
  std::thread([self, helpFile, load, windowThread, bytes = std::move(bytes)] {
    // Made and filled here, then handed to the window's thread, which alone uses it after.
    auto* document = new QTextDocument();
    document->setBaseUrl(QUrl::fromLocalFile(helpFile));
    document->setHtml(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    document->moveToThread(windowThread);
    QCoreApplication* const application = QCoreApplication::instance();
    if (application == nullptr) {
      delete document;
      return;
    }
    QMetaObject::invokeMethod(
        application,
        [self, load, document] {
          if (self) {
            self->Loaded(load, document);
          } else {
            delete document;
          }
        },
        Qt::QueuedConnection);
  }).detach();
}

void THelpViewer::Loaded(std::uint64_t load, QTextDocument* document) {
  if (load != LoadNumber) {
    delete document;
    return;
  }
  const QString file = LoadingFile;
  LoadingFile.clear();
  // The browser's own first document goes with setDocument; an earlier help file's, which
  // the browser holds as a child only, goes here.
  QTextDocument* old = Browser->document();
  const bool oldIsOurs = old != nullptr && old != document && old->parent() == Browser;
  document->setParent(Browser);
  Browser->setDocument(document);
  if (oldIsOurs) old->deleteLater();
  CurrentFile = file;
  Browser->scrollToAnchor(Anchor);
}

void THelpViewer::ShowMissing(const QString& helpFile) {
  CurrentFile.clear();
  Browser->setHtml(QStringLiteral("<p>The help file \"%1\" is missing.</p>")
                       .arg(helpFile.toHtmlEscaped()));
}
