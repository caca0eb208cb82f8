#include "THelpViewer.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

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
  const QString anchor = QString::number(topic);
  // Only a regular file (or a link to one): the browser opens it blocking, so a FIFO in its
  // place would hang the program.
  if (QFileInfo(helpFile).isFile()) {
    QUrl url = QUrl::fromLocalFile(helpFile);
    url.setFragment(anchor);
    if (viewer->CurrentFile != helpFile) {
      viewer->Browser->setSource(url, QTextDocument::HtmlResource);
      viewer->CurrentFile = helpFile;
    }
    viewer->Browser->scrollToAnchor(anchor);
  } else {
    viewer->CurrentFile.clear();
    viewer->Browser->setHtml(QStringLiteral("<p>The help file \"%1\" is missing.</p>")
                                 .arg(helpFile.toHtmlEscaped()));
  }
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return viewer;
}
