// "Tisk zadání...": the output panel's handout previewed in its dialog with
// the cipher's own layout, then saved and printed.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/handout_dialog.h"
#include "app/main_window.h"
#include "support/window_fixture.h"

// Takes one cipher from input text to a saved and a printed handout through the main window. The
// file, print and modal dialogs take their answers from queues in dialogs_, so each answer has to
// be queued before the menu item is triggered. The lambda checks the preview while the dialog is
// up and presses its buttons. What those presses left behind is checked after the trigger returns.
class HandoutTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void previewOfAGridThenSaveAndPrint();
};

namespace {

// holds_alternative gives a bool, so each box adds 1 and any other kind of item adds 0.
std::size_t CountBoxes(const sifry::handout::Page& page) {
    std::size_t boxes = 0;
    for (const sifry::handout::Item& item : page.items) boxes += std::holds_alternative<sifry::handout::Box>(item);
    return boxes;
}

}  // namespace

void HandoutTest::previewOfAGridThenSaveAndPrint() {
    openWindow();
    SetInput(QStringLiteral("Sraz u starého mlýna"));
    TriggerCommand("spiral");
    const QString saved = dir_->path(QStringLiteral("zadani.pdf"));
    const QString printed = dir_->path(QStringLiteral("tisk.pdf"));
    dialogs_->saveAnswers.push_back(saved);
    dialogs_->printAnswers.push_back(ScriptedDialogs::PrintAnswer{.copies = 1, .outputFile = printed});
    // A failed check inside the lambda returns from the lambda alone. The flag is set as its last
    // step, so it also proves that the dialog came up and every step ran.
    bool shown = false;
    dialogs_->modalAnswers.push_back([&](QDialog& shownDialog) {
        auto* dialog = qobject_cast<sifry::HandoutDialog*>(&shownDialog);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->findChild<QLineEdit*>("handoutTitle")->text(), QStringLiteral("Spirála ven"));
        QVERIFY(!dialog->findChild<QLabel*>("handoutPreview")->pixmap().isNull());
        // 20 characters: the spiral's square of 6 x 6 cells, blank ones included.
        QVERIFY(dialog->sheet().has_value());
        QCOMPARE(dialog->sheet()->pages.size(), std::size_t{1});
        QCOMPARE(CountBoxes(dialog->sheet()->pages[0]), std::size_t{36});
        // The answer key on a page of its own: the input panel's text.
        dialog->findChild<QComboBox*>("handoutAnswerKey")->setCurrentIndex(1);
        // The sheet is asked for again, since changing the answer key lays it out anew: one page
        // becomes two, while the preview stays on the first.
        QCOMPARE(dialog->sheet()->pages.size(), std::size_t{2});
        QCOMPARE(dialog->findChild<QLabel*>("handoutPage")->text(), QStringLiteral("Strana 1 z 2"));
        dialog->findChild<QPushButton*>("handoutSave")->click();
        dialog->findChild<QPushButton*>("handoutPrint")->click();
        shown = true;
    });
    TriggerMenuItem(QStringLiteral("print-handout"));
    QVERIFY(shown);
    QCOMPARE(dialogs_->saveShown.size(), std::size_t{1});
    QCOMPARE(dialogs_->printShown, 1);
    QVERIFY(dialogs_->errors.isEmpty());
    for (const QString& path : {saved, printed}) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QVERIFY(file.read(5) == "%PDF-");
    }
}

QTEST_MAIN(HandoutTest)
#include "handout_test.moc"
