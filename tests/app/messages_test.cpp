// The help and about messages: their exact bytes and how they are shown.
#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "app/messages.h"
#include "ciphers/commands.h"
#include "support/window_fixture.h"

// Checks the help and about texts twice: as raw code page 1250 bytes, and as the window shows
// them. The first three tests work on the strings alone. The next triggers the help menu actions
// and compares the messages collected in dialogs_. The last two meet a real QMessageBox: a
// ModalAnswerer callback copies what it needs into locals and clicks the button, and the test
// compares those locals once the trigger has returned.
class MessagesTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void helpTextBytes();
    void aboutTextBytes();
    void displayedLineBreaks();
    void menuItemsShowTheTexts();
    void boxIsModalWithOneOkButton();
    void longHelpBoxKeepsItsButtonOnScreen();
};

void MessagesTest::helpTextBytes() {
    const sifry::Text help = messages::HelpText();
    QCOMPARE(help.size(), std::size_t(2875));

    // Introduction, LF CR three times, then twelve sections of title CR LF
    // body, the bodies separated by LF CR twice; the last body ends the text.
    const std::string introEnd = "(tj. bez diakritických písmen a bez dvojznaku \"ch\").";
    const std::size_t afterIntro = help.find("\n\r\n\r\n\r");
    QVERIFY(afterIntro != std::string::npos);
    // The length is taken from the decoded QString, because introEnd holds UTF-8, where an
    // accented letter takes two bytes, while right() counts characters.
    QCOMPARE(Uni(help.substr(0, afterIntro)).right(int(QString::fromStdString(introEnd).size())),
             QString::fromStdString(introEnd));
    QVERIFY(help.starts_with(Cp("Pokud to  princip šifry vyžaduje,")));

    std::vector<std::string> sections;
    // All six bytes of the break must be skipped: the four-byte separator searched for below also
    // matches inside them, and starting earlier would give an empty first section.
    std::size_t from = afterIntro + 6;
    for (;;) {
        const std::size_t end = help.find("\n\r\n\r", from);
        // The last body has no separator after it, so the rest of the text is taken. It is stored
        // before the loop ends, or the count would be 11.
        sections.push_back(help.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 4;
    }
    QCOMPARE(sections.size(), std::size_t(12));
    for (const std::string& section : sections) {
        const std::size_t titleEnd = section.find("\r\n");
        QVERIFY(titleEnd != std::string::npos);
        // The break after the title is the only one a section may hold, so even a stray CR or LF
        // at the end of the help text fails here.
        QVERIFY(section.find_first_of("\r\n", titleEnd + 2) == std::string::npos);
        QCOMPARE(section[0], '"');
    }
    // The titles differ in punctuation: the colon stands after the closing quote here, before it
    // in section 4, and section 9 ends in a space.
    QCOMPARE(Uni(sections[0].substr(0, sections[0].find("\r\n"))), QStringLiteral("\"Latin -> Morse\":"));
    QCOMPARE(Uni(sections[4].substr(0, sections[4].find("\r\n"))), QStringLiteral("\"Posun znaků:\""));
    QVERIFY(Uni(sections[9].substr(0, sections[9].find("\r\n"))).endsWith("\"Spirála ven\" "));
    QVERIFY(Uni(help).endsWith(QStringLiteral("jsou převedeny na nediakritické. ")));
    // Every character is one byte of code page 1250: no '?' stands in for a missing one.
    QCOMPARE(QByteArray::fromStdString(help).count('?'), 1);  // the one in "?" of the Morse section
}

void MessagesTest::aboutTextBytes() {
    const QString about = Uni(messages::AboutText());
    const QStringList lines = about.split("\r\n");
    QCOMPARE(lines.size(), 6);
    QVERIFY(!lines[0].isEmpty());
    QVERIFY(!lines[1].isEmpty());
    // After the two filled lines come two blank ones, then the version and the date, so five CR LF
    // pairs make six lines.
    QCOMPARE(lines.mid(2), QStringList({"", "", "Verze 1.3", "Srpen 2004"}));
    QVERIFY(!about.contains('?'));
}

void MessagesTest::displayedLineBreaks() {
    // Either pair, LF CR or CR LF, becomes one LF here: three, one and two breaks. A panel reads
    // LF CR as two breaks instead.
    QCOMPARE(messages::ForDisplay("a\n\r\n\r\n\rb\r\nc\n\r\n\rd"), QStringLiteral("a\n\n\n\nb\nc\n\n\nd"));
    QCOMPARE(messages::ForDisplay(Cp("čaj")), QStringLiteral("čaj"));
}

void MessagesTest::menuItemsShowTheTexts() {
    openWindow();
    mainWindow->findChild<QAction*>("help")->trigger();
    mainWindow->findChild<QAction*>("about")->trigger();
    mainWindow->findChild<QAction*>("help-decoding")->trigger();
    // The whole list is compared, so the order of the triggers matters and an extra message fails
    // the test.
    QCOMPARE(dialogs_->messages,
             QStringList({messages::ForDisplay(messages::HelpText()), messages::ForDisplay(messages::AboutText()),
                          messages::DecodingHelpText()}));
    // The decoding help names the menu and the solver as the window shows them.
    const QString decoding = messages::DecodingHelpText();
    QVERIFY(decoding.contains(QString::fromUtf8(sifry::kDecodeMenuCaption)));
    QVERIFY(decoding.contains(QString::fromUtf8(sifry::kSolveCaption)));
}

void MessagesTest::boxIsModalWithOneOkButton() {
    openWindow(true);
    ModalAnswerer answerer;
    QString title, text;
    QStringList buttons;
    bool mainWindowBlocked = false;
    // The callback has to be registered before the trigger, since the box is opened and answered
    // before trigger() returns; answered() is read straight after it.
    answerer.expect([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A failed QVERIFY returns from the lambda only; the test function goes on with the
        // initial values of its locals.
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
        mainWindowBlocked = QApplication::activeModalWidget() == box && box->isModal();
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    mainWindow->findChild<QAction*>("about")->trigger();
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(title, QStringLiteral("Šifry"));
    QCOMPARE(buttons, QStringList{"OK"});
    QCOMPARE(text, messages::ForDisplay(messages::AboutText()));
    QVERIFY(mainWindowBlocked);
}

void MessagesTest::longHelpBoxKeepsItsButtonOnScreen() {
    openWindow(true);
    ModalAnswerer answerer;
    int boxHeight = 0, buttonBottom = 0, screenHeight = 0;
    QString text;
    answerer.expect([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QAbstractButton* ok = box->buttons().first();
        // frameGeometry() includes the title bar and borders, so the whole window has to fit, not
        // just its contents.
        boxHeight = box->frameGeometry().height();
        // Measured from the top of the box's contents, not from the top of the screen.
        buttonBottom = ok->mapTo(box, QPoint(0, ok->height())).y();
        screenHeight = box->screen()->availableGeometry().height();
        text = box->text();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    mainWindow->findChild<QAction*>("help")->trigger();
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(text, messages::ForDisplay(messages::HelpText()));
    // Logged before the checks, so the sizes are known even when one of them fails.
    qInfo("help box %d px high on a %d px screen", boxHeight, screenHeight);
    QVERIFY(boxHeight <= screenHeight);
    QVERIFY(buttonBottom <= screenHeight);
}

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
