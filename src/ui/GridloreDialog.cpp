#include "GridloreDialog.h"

#include <sys/stat.h>

#include "DisplayText.h"
#include "base/Guard.h"
#include "engine/ProgramInfo.h"

TGridloreForm::TGridloreForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(ApplicationName));
  setFont(DesignFont(11));
  auto* central = new QWidget(this);
  central->setFixedSize(760, 520);
  setCentralWidget(central);
}

void TGridloreForm::BeforeRun() {
  GuardOutermost(TSite("TGridloreForm::BeforeRun"), "Failed to prepare the main window.", [&] {
    // A folder that exists already, or that cannot be made, is passed over.
    mkdir(GetDictionariesDirectory().c_str(), 0755);
    mkdir(GetGamesDirectory().c_str(), 0755);
  });
}
