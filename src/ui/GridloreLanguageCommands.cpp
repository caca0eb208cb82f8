// The "Language" submenu: the dictionaries of the dictionaries folder by their language's
// name, the current one checked; choosing one loads it as "Load dictionary" does.
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "DictionaryLanguages.h"
#include "GridloreDialog.h"
#include "TGridloreApplication.h"
#include "base/Guard.h"
#include "engine/files/ProgramInfo.h"

void TGridloreForm::CreateLanguageMenu(QMenu* work) {
  LanguageMenu = work->addMenu(QStringLiteral("Language"));
  // The folder is read when the submenu opens, not at start-up.
  connect(LanguageMenu, &QMenu::aboutToShow, this, [this] { FillLanguageMenu(); });
  QAction* item = LanguageMenu->menuAction();
  item->setEnabled(LoadDictionaryMenu->isEnabled());
  connect(LoadDictionaryMenu, &QAction::enabledChanged, item, &QAction::setEnabled);
}

void TGridloreForm::FillLanguageMenu() {
  LanguageMenu->clear();
  const std::vector<TDictionaryChoice> choices = ListDictionaryChoices(GetDictionariesDirectory());
  auto* group = new QActionGroup(LanguageMenu);
  group->setExclusive(true);
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const TDictionaryChoice& choice = choices[i];
    QString text = QString::fromStdString(choice.Name);
    // Dictionaries of one language (German and Swiss) are told apart by their file names.
    const bool shared = (i > 0 && choices[i - 1].Name == choice.Name) ||
                        (i + 1 < choices.size() && choices[i + 1].Name == choice.Name);
    if (shared) {
      const std::string& file = choice.FileName;
      text += QStringLiteral(" \u2013 ") + QString::fromStdString(file.substr(0, file.rfind('.')));
    }
    QAction* action = LanguageMenu->addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    action->setCheckable(true);
    action->setChecked(choice.FileName == Session.Dictionary().DictionaryFileName);
    action->setData(QString::fromStdString(choice.FileName));
    group->addAction(action);
    const std::string fileName = choice.FileName;
    connect(action, &QAction::triggered, this,
            [this, fileName] { RunHandler(this, [&] { LanguageMenuClick(fileName); }); });
  }
  if (choices.empty()) LanguageMenu->addAction(QStringLiteral("(no dictionaries)"))->setEnabled(false);
}

void TGridloreForm::LanguageMenuClick(const std::string& fileName) {
  if (!LoadDictionaryMenu->isEnabled()) return;
  GuardOutermost(TSite("TGridloreForm::LoadDictionaryMenuClick"), "Failed to load dictionary.",
                 [&] { LoadDictionary(fileName); });
}
