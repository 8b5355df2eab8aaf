// The cipher commands run from the window: each from its menu item and its
// toolbar button, the parameter dialog answered in every way, and the Morse
// decoder's messages.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "app/count_field.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/parameter_dialog.h"
#include "app/text_panel.h"
#include "support/window_fixture.h"

namespace {

// How the parameter dialog is answered in a table row: not at all (the
// command has no dialog), or "OK" with a count typed and the check box set.
struct Answer {
    bool dialog = false;
    // Held as text because it goes to PressOk as the typed count and also becomes part of the
    // row's name in the data tables.
    QString count;
    bool checked = true;
};

Answer NoDialog() { return {}; }
Answer Ok(int count, bool checked = true) { return {true, QString::number(count), checked}; }

// The "sets" cipher writes this line before the first set, between sets and after the last, so two
// sets need it three times in the expected text.
const QString kSep = QStringLiteral("--------------------------------------------");

}  // namespace

// Lets Answer travel through QVariant-based test tables: addColumn<Answer>() and QFETCH need the
// type registered, and the macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Answer)

class CommandsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and before each row of a table, so a count,
    // key or button press left by one row does not reach the next through the window.
    void init();

    // Qt Test pairs a slot with its table by name: eachCommand_data() fills the rows that
    // eachCommand() is then run with. Renaming one without the other breaks the pair.
    void eachCommand_data();
    void eachCommand();
    void padding();
    void moreCiphersFromTheMenu_data();
    void moreCiphersFromTheMenu();
    void dialogConfiguredPerCommand_data();
    void dialogConfiguredPerCommand();
    void dialogEndings_data();
    void dialogEndings();
    void countAndCheckBoxKeptBetweenCommands();
    void countAboveMaximumIsPulledInOnOk();
    void frameCloseWithFieldFocusedPassesTheCountUnchanged();
    void enterAndEscapePressNoButton();
    void inputPanelNeverChanges();
    void morseMessageOncePerUnmatchedGroup();
    void morseMessageIsAPlainModalBox();
    void morseMessagesStopWhenAskedAndDecodingGoesOn();
    void morseMessagesStopFromTheRealBox();
};

// This hides the base class's init(), so the base version has to be called explicitly, and it
// comes before the window is opened.
void CommandsTest::init() {
    WindowTestCase::init();
    openWindow();
}

void CommandsTest::eachCommand_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("input");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("expected");

    // One Row becomes two test rows, one per trigger, so the menu item and the toolbar button are
    // held to the same expected text.
    struct Row {
        const char* menuItem;
        const char* toolButton;
        QString input;
        Answer answer;
        QString expected;
    };
    // Some rows worked out: shift by 3 folds ě to E and gives H, and xyz wraps to ABC. Interleave
    // cuts ABCDEFG into ABCD and EFG and takes letters in turn: A E B F C G D. Neighbours replaces
    // A by Z and B, wrapping at the start. Numbers writes letters as 1 to 26 and digits as letters
    // from A, so 2004 is C,A,A,E. Sets with 2 puts E, B, A in the first half of the alphabet and
    // Z, R in the second.
    const Row rows[] = {
        {"cipher-morse", "toolbar-morse", "Ahoj", NoDialog(), ".-/..../---/.---/"},
        {"cipher-unmorse", "toolbar-unmorse", ".-/..../---/.---//.../...-/./-/./", NoDialog(), "ahoj svete"},
        {"cipher-reverse", "toolbar-reverse", "Abc\r\ndě", NoDialog(), "ěd\r\n\r\ncbA"},
        {"cipher-swap", "toolbar-swap", "ahoj světe", NoDialog(), "hajovstěe"},
        {"cipher-shift", "toolbar-shift", "Ahoj, světe!\r\nxyz 123", Ok(3, false), "DKRM, VYHWH!\r\nABC 123"},
        {"cipher-shift", "toolbar-shift", "Ahoj, světe!\r\nxyz 123", Ok(3, true), "DKRM,VYHWH!ABC123"},
        {"cipher-interleave", "toolbar-interleave", "ABCDEFG", Ok(2), "AEBFCGD"},
        {"cipher-interleave", "toolbar-interleave", "AB CD", Ok(2, false), "ACBD "},
        {"cipher-skip", "toolbar-skip", "axxbxxcxx", Ok(2), "abc"},
        {"cipher-neighbours", "toolbar-neighbours", "Ahoj", NoDialog(), "ZBGINPIK"},
        {"cipher-columns", "toolbar-columns", "abcdefghi", NoDialog(), "adg\r\nbeh\r\ncfi"},
        {"cipher-columns-alt", "toolbar-columns-alt", "abcdefghi", NoDialog(), "afg\r\nbeh\r\ncdi"},
        {"cipher-rows-lr", "toolbar-rows-lr", "abcdefghi", NoDialog(), "abc\r\nfed\r\nghi"},
        {"cipher-rows-rl", "toolbar-rows-rl", "abcdefghi", NoDialog(), "cba\r\ndef\r\nihg"},
        {"cipher-spiral", "toolbar-spiral", "abcdefghi", NoDialog(), "ghi \r\nfab \r\nedc \r\n    "},
        {"cipher-numbers", "toolbar-numbers", "Ahoj 2004!", NoDialog(), "1,8,15,10, C,A,A,E,!"},
        {"cipher-sets", "toolbar-sets", "Zebra", Ok(2), kSep + "\r\nEBA\r\n" + kSep + "\r\nZR\r\n" + kSep},
        {"cipher-sets", "toolbar-sets", "Ahoj 123, čau!", Ok(3),
         kSep + "\r\nAH123CA\r\n" + kSep + "\r\nOJ\r\n" + kSep + "\r\nU\r\n" + kSep},
    };
    for (const Row& row : rows) {
        for (const char* trigger : {row.menuItem, row.toolButton}) {
            // The row name has to stay short and on one line, so a line break becomes a blank and
            // the input is cut to 12 characters. replace() changes its string in place, hence the
            // copy of the const row's input.
            const QString input = QString(row.input).replace("\r\n", " ").left(12);
            const QString name = QStringLiteral("%1 %2 %3").arg(trigger, input, row.answer.count);
            QTest::newRow(qPrintable(name)) << QString::fromLatin1(trigger) << row.input << row.answer << row.expected;
        }
    }
}

void CommandsTest::eachCommand() {
    QFETCH(QString, trigger);
    QFETCH(QString, input);
    QFETCH(Answer, answer);
    QFETCH(QString, expected);

    SetInput(input);
    // Leftover text in the output panel shows that the command replaces the output instead of
    // adding to it.
    mainWindow->outputPanel()->SetText("old output");
    // The answer is registered before the trigger because the dialog is modal: the triggering call
    // does not return until the dialog has been closed.
    if (answer.dialog) answerer().expect(PressOk(answer.count, answer.checked));
    // The prefix of the trigger's name picks the helper, so one test body serves both kinds of
    // row.
    if (trigger.startsWith(QLatin1String("toolbar-")))
        ClickToolButton(trigger);
    else
        TriggerMenuItem(trigger);

    QCOMPARE(OutputWithoutTrailingLineEnds(), expected);
    // The panel reports line ends as \r\n. Going through \n first keeps an existing \r\n from
    // turning into \r\r\n, while a lone \n would still be converted.
    QCOMPARE(InputText(), QString(input).replace("\r\n", "\n").replace("\n", "\r\n"));
    QVERIFY(dialogs_->messages.isEmpty());
}

// The ciphers of "Další šifry", each from its menu item (they have no
// button): the dialog answered with a count, with a key or not at all.
void CommandsTest::moreCiphersFromTheMenu_data() {
    QTest::addColumn<QString>("cliName");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("asksKey");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // All rows encode "Ahoj, světe". Rails with 3 reads a zigzag: "A,ě", "hj vt", "ose". For
    // vigenere the key folds to ZLUT: H moved by L (11) is S, O by U (20) wraps to I, and the
    // comma and blank use up no key letter. Key-alphabet with KUN starts its alphabet K U N A B C
    // D E, so H, the eighth letter, becomes E.
    const struct {
        const char* cliName;
        Answer answer;
        const char* key;  // none: the dialog asks for no key
        const char* expected;
    } rows[] = {
        {"mirror", NoDialog(), nullptr, "ZSLQ, HEVGV"},
        {"polybius", NoDialog(), "", "11 23 35 25 / 43 51 15 44 15"},
        {"polybius", NoDialog(), "Žluťoučký", "24 35 15 42 / 52 53 32 14 32"},
        {"phone", NoDialog(), nullptr, "2 44 666 5 / 7777 888 33 8 33"},
        {"polish-cross", NoDialog(), nullptr, "1. 3.. 6. 4.. / 7.. 8.. 2.. 7... 2.."},
        {"rails", Ok(3, false), nullptr, "A,ěhj vtose"},
        {"rails", Ok(3, true), nullptr, "A,thjsěeov"},
        {"vigenere", NoDialog(), "Žluť", "ZSIC, RGYMD"},
        {"vigenere", NoDialog(), "ž l u ť", "ZSIC, RGYMD"},  // blanks inside a key are left out
        {"key-alphabet", NoDialog(), "Kůň", "KEMG, RVBSB"},
        {"binary", NoDialog(), nullptr, "00001 01000 01111 01010 / 10011 10110 00101 10100 00101"},
        {"keyboard", NoDialog(), nullptr, "SJPK, DBRZR"},
    };
    for (const auto& row : rows) {
        // The null test matters twice: fromUtf8 is applied to real keys only, and asksKey is taken
        // from the pointer, not from the key's text.
        const QString key = row.key ? QString::fromUtf8(row.key) : QString();
        QTest::newRow(qPrintable(QStringLiteral("%1 %2%3").arg(row.cliName, row.answer.count, key)))
            << QString::fromLatin1(row.cliName) << row.answer << (row.key != nullptr) << key
            << QString::fromUtf8(row.expected);
    }
}

void CommandsTest::moreCiphersFromTheMenu() {
    QFETCH(QString, cliName);
    QFETCH(Answer, answer);
    QFETCH(bool, asksKey);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const QString input = QStringLiteral("Ahoj, světe");
    SetInput(input);
    mainWindow->outputPanel()->SetText("old output");
    // Stays at its defaults when the command opens no dialog, so the keyVisible check further down
    // covers those rows too.
    DialogSeen seen;
    if (answer.dialog) answerer().expect(PressOk(answer.count, answer.checked, &seen));
    // No row has both a count answer and a key, so at most one answer is waiting when the command
    // runs.
    if (asksKey) answerer().expect(PressOkWithKey(key, &seen));
    TriggerCommand(cliName.toStdString());

    QCOMPARE(OutputText(), expected);
    QCOMPARE(InputText(), input);
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(seen.keyVisible, asksKey);
    // A command asking for a key alone shows neither the count nor the check box.
    if (asksKey) QVERIFY(!seen.countVisible && !seen.checkBoxVisible);
}

void CommandsTest::padding() {
    // "ab c", count 2, blanks left out: a, two letters, b, two letters, c, two letters.
    SetInput("ab c");
    answerer().expect(PressOk("2", true));
    ClickToolButton("toolbar-pad");
    const QString out = OutputText();
    // Three letters are kept and each is followed by two fillers: 3 * (1 + 2) = 9.
    QCOMPARE(out.size(), 9);
    for (int i = 0; i < out.size(); ++i) {
        // Positions 0, 3 and 6 hold the original letters, and i / 3 turns them into 0, 1 and 2.
        // The filler letters in between are checked for their range only, since the test expects
        // no particular ones.
        if (i % 3 == 0)
            QCOMPARE(out[i], QChar(u"abc"[i / 3]));
        else
            QVERIFY2(out[i] >= 'a' && out[i] <= 'z', qPrintable(out));
    }

    // The padding taken out again by the step removal gives the text back.
    SetInput("Ahoj svete");
    answerer().expect(PressOk("3", true));
    TriggerMenuItem("cipher-pad");
    // "Ahoj svete" has 9 letters once the blank is left out, and each takes 3 fillers with it: 9 *
    // 4 = 36.
    QCOMPARE(OutputText().size(), 9 * 4);
    PanelToolButton("tool-output-move-to-input")->click();
    // The same count as for the padding: keeping one character and skipping 3 lands exactly on the
    // original letters. The blank does not return, because the padding had already dropped it.
    answerer().expect(PressOk("3"));
    TriggerMenuItem("cipher-skip");
    QCOMPARE(OutputText(), QStringLiteral("Ahojsvete"));
}

// The five commands share one dialog, so label, maximum and check box have to be set again for
// each command, or it would show those of the one before.
void CommandsTest::dialogConfiguredPerCommand_data() {
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<bool>("checkBoxShown");
    QTest::newRow("pad") << "cipher-pad"
                         << "Počet vložených znaků:" << 100 << true;
    QTest::newRow("shift") << "cipher-shift"
                           << "Velikost posunutí (znaků):" << 25 << true;
    QTest::newRow("skip") << "cipher-skip"
                          << "Počet vynechaných znaků:" << 100 << false;
    QTest::newRow("interleave") << "cipher-interleave"
                                << "Počet intervalů rozdělení:" << 25 << true;
    QTest::newRow("sets") << "cipher-sets"
                          << "Počet množin rozdělení:" << 26 << false;
}

void CommandsTest::dialogConfiguredPerCommand() {
    QFETCH(QString, menuItem);
    QFETCH(QString, label);
    QFETCH(int, maxValue);
    QFETCH(bool, checkBoxShown);

    DialogSeen seen;
    // Cancelling is enough here: what the dialog showed is recorded in seen, and the cipher need
    // not run.
    answerer().expect(PressCancel(&seen));
    TriggerMenuItem(menuItem);
    QCOMPARE(seen.label, label);
    QCOMPARE(seen.maxValue, maxValue);
    QCOMPARE(seen.checkBoxVisible, checkBoxShown);
    // Read after the dialog has closed, which works because the dialog object outlives its showing
    // and is used again by the next command.
    QCOMPARE(parameterDialog->windowTitle(), QStringLiteral("Nastavení šifry"));
}

// The table pins down what closing by the frame means: it presses no button, so the outcome of the
// last button pressed still holds. After "OK" the command runs, after "Cancel" or in a new window
// it does not.
void CommandsTest::dialogEndings_data() {
    QTest::addColumn<bool>("earlierOk");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("runs");
    QTest::newRow("cancel") << false << "cancel" << false;
    QTest::newRow("cancel after OK") << true << "cancel" << false;
    QTest::newRow("frame right after start") << false << "frame" << false;
    QTest::newRow("frame after OK") << true << "frame" << true;
    QTest::newRow("frame after OK then cancel") << true << "cancel+frame" << false;
    QTest::newRow("ok") << false << "ok" << true;
}

void CommandsTest::dialogEndings() {
    QFETCH(bool, earlierOk);
    QFETCH(QString, ending);
    QFETCH(bool, runs);

    // Leaves "OK" as the last button pressed. The shift of x by 1 to Y proves that this first
    // command really ran.
    if (earlierOk) {
        SetInput("x");
        answerer().expect(PressOk("1"));
        TriggerMenuItem("cipher-shift");
        QCOMPARE(OutputText(), QStringLiteral("Y"));
    }
    // This row starts with an "OK", so the extra "Cancel" has to undo it. From here on it is
    // handled as a plain frame close.
    if (ending == "cancel+frame") {
        answerer().expect(PressCancel());
        TriggerMenuItem("cipher-shift");
        ending = "frame";
    }
    SetInput("Ahoj světe");
    // All five commands go through the same dialog in turn. In the frame rows none of them presses
    // a button, so the state set up above has to last through the whole loop.
    for (const char* button : {"toolbar-shift", "toolbar-pad", "toolbar-skip", "toolbar-interleave", "toolbar-sets"}) {
        if (ending == "ok") answerer().expect(PressOk());
        if (ending == "cancel") answerer().expect(PressCancel());
        if (ending == "frame") answerer().expect(CloseByFrame());
        // Written again for each button, since the previous command may have replaced it. Finding
        // it afterwards means the command did not run.
        mainWindow->outputPanel()->SetText("untouched");
        ClickToolButton(button);
        if (runs)
            QVERIFY2(OutputText() != QStringLiteral("untouched"), button);
        else
            QCOMPARE(OutputText(), QStringLiteral("untouched"));
    }
    QCOMPARE(parameterDialog->okPressedLast(), runs);
}

void CommandsTest::countAndCheckBoxKeptBetweenCommands() {
    SetInput("ABC");
    answerer().expect(PressOk("60", false));
    TriggerMenuItem("cipher-pad");
    // Each of the three letters is followed by 60 fillers, so it takes up 61 characters.
    QCOMPARE(OutputText().size(), 3 * 61);

    // The next command shows 60 and the cleared box, whatever its own maximum.
    // Closed through the frame, the 60 reaches the shift, which acts modulo 26.
    DialogSeen seen;
    answerer().expect(CloseByFrame(&seen));
    TriggerMenuItem("cipher-shift");
    QCOMPARE(seen.count, QStringLiteral("60"));
    QCOMPARE(seen.checked, false);
    // Setting the maximum to 25 does not touch the 60 already in the field. The count is corrected
    // only when the field loses the focus.
    QCOMPARE(seen.maxValue, 25);
    // 60 modulo 26 is 8, so A, B, C become I, J, K.
    QCOMPARE(OutputText(), QStringLiteral("IJK"));

    // Confirmed with "OK" without entering the field: the focus is still on
    // "OK", where the first command left it, so 60 reaches the shift again.
    answerer().expect(PressOk({}, {}, &seen));
    TriggerMenuItem("cipher-shift");
    QCOMPARE(seen.count, QStringLiteral("60"));
    QCOMPARE(OutputText(), QStringLiteral("IJK"));
    QCOMPARE(parameterDialog->countField->text(), QStringLiteral("60"));
    QCOMPARE(parameterDialog->skipBlanksBox->isChecked(), false);

    // Typed into the field, the count is pulled down to 25 when "OK" takes the focus.
    answerer().expect(PressOk("60", {}, &seen));
    TriggerMenuItem("cipher-shift");
    // A shift by 25 is one step back: A wraps to Z, B becomes A and C becomes B.
    QCOMPARE(OutputText(), QStringLiteral("ZAB"));
    QCOMPARE(parameterDialog->countField->text(), QStringLiteral("25"));
}

void CommandsTest::countAboveMaximumIsPulledInOnOk() {
    SetInput("ABC");
    answerer().expect(PressOk("300"));
    TriggerMenuItem("cipher-shift");
    QCOMPARE(OutputText(), QStringLiteral("ZAB"));  // 300 typed, 25 on leaving the field
    QCOMPARE(parameterDialog->countField->text(), QStringLiteral("25"));

    answerer().expect(PressOk("0"));
    TriggerMenuItem("cipher-shift");
    QCOMPARE(OutputText(), QStringLiteral("BCD"));  // 0 pulled up to 1
}

// The counterpart of the test above: a count is corrected on leaving the field, and a close
// through the frame takes it as it stands, even below the minimum of 1.
void CommandsTest::frameCloseWithFieldFocusedPassesTheCountUnchanged() {
    SetInput("Ahoj");
    // Needed before the frame close below, which runs the command only if "OK" was the last button
    // pressed.
    answerer().expect(PressOk("1"));
    TriggerMenuItem("cipher-shift");
    QCOMPARE(OutputText(), QStringLiteral("BIPK"));

    answerer().expect([](QWidget* modal) {
        auto* dialog = qobject_cast<ParameterDialog*>(modal);
        dialog->countField->setFocus(Qt::TabFocusReason);
        // The field still holds the 1 from the first command. Selecting it makes the typed 0
        // replace it instead of standing beside it.
        dialog->countField->selectAll();
        QTest::keyClicks(dialog->countField, "0");
        // Closes the native window, as the frame's close button does. No other widget takes the
        // focus first, so the 0 is not pulled up to 1.
        modal->windowHandle()->close();
    });
    TriggerMenuItem("cipher-shift");
    QCOMPARE(OutputText(), QStringLiteral("AHOJ"));  // shift by 0: only folded
    QCOMPARE(parameterDialog->countField->text(), QStringLiteral("0"));
}

// A QDialog normally accepts on Enter through its default button and rejects on Escape. Here both
// have to do nothing, wherever the focus is.
void CommandsTest::enterAndEscapePressNoButton() {
    SetInput("a");
    bool stayedOpen = false;
    answerer().expect([&stayedOpen](QWidget* modal) {
        auto* dialog = qobject_cast<ParameterDialog*>(modal);
        QSignalSpy ok(dialog->okButton, &QPushButton::clicked);
        QSignalSpy cancel(dialog->cancelButton, &QPushButton::clicked);
        for (QWidget* target : {static_cast<QWidget*>(dialog->countField), static_cast<QWidget*>(dialog->okButton),
                                static_cast<QWidget*>(dialog->cancelButton)}) {
            target->setFocus(Qt::TabFocusReason);
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter);
            QTest::keyClick(target, Qt::Key_Escape);
        }
        // Has to be worked out before the mouse click below, which hides the dialog and counts as
        // a click on "Cancel". The result goes into an outer variable so that the test function
        // itself can check it after the command returns.
        stayedOpen = dialog->isVisible() && ok.isEmpty() && cancel.isEmpty();
        QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
    });
    TriggerMenuItem("cipher-shift");
    QVERIFY(stayedOpen);
    QCOMPARE(OutputText(), QString());
}

void CommandsTest::inputPanelNeverChanges() {
    const QString input = QStringLiteral("Příliš žluťoučký kůň\r\núpěl ďábelské ódy 1, 2.");
    SetInput(input);
    // Walks the application's own command table, so a command added there is covered without a
    // change here.
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        if (command.keyWord != sifry::KeyWord::None)
            answerer().expect(PressOkWithKey(QStringLiteral("Klíč")));
        else if (command.dialog)
            answerer().expect(PressOk("3"));
        // The names are compared as text, since == on two char pointers would compare addresses.
        // Leaving the loop step here strands no answer, because this command opens no parameter
        // dialog and none was registered for it.
        if (std::string_view(command.cliName) == "unmorse") continue;  // would ask about every group
        if (command.submenu != nullptr)
            TriggerCommand(command.cliName);  // no button: the menu item
        else
            ClickCommandButton(command.cliName);
        QCOMPARE(InputText(), input);
    }
}

void CommandsTest::morseMessageOncePerUnmatchedGroup() {
    // "...---..." and eight dots match nothing; ".-" is "a".
    SetInput("...---.../.-/......../");
    TriggerMenuItem("cipher-unmorse");
    QCOMPARE(dialogs_->messages, QStringList({messages::MorseUnmatched(), messages::MorseUnmatched()}));
    // A matched group gives its letter and loses its slash, while an unmatched group is copied
    // with the slash after it.
    QCOMPARE(OutputText(), QStringLiteral("...---.../a......../"));
}

void CommandsTest::morseMessageIsAPlainModalBox() {
    mainWindow->setDialogs(nullptr);  // the real message boxes
    QStringList seen;
    QString outputWhileShown;
    // One answer per expected box, as two groups go unmatched. The callbacks take the locals by
    // reference, which holds because both run before the click on the tool button returns.
    for (int i = 0; i < 2; ++i)
        answerer().expect([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QStringList buttons;
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            // Title, text, buttons, default button and escape button are joined into one string,
            // so a single comparison checks the whole box.
            seen << box->windowTitle() + "|" + box->text() + "|" + buttons.join("/") + "|" +
                        box->defaultButton()->text() + "|" + box->escapeButton()->text();
            outputWhileShown = OutputText();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
    SetInput("...---.../.-/......../");
    // Without old text here, an empty output while the box is shown would not prove that the
    // command had cleared it.
    mainWindow->outputPanel()->SetText("old");
    ClickToolButton("toolbar-unmorse");
    // "OK" goes on (and is what Enter, Escape and closing the box do); the
    // second button stops the messages of this run.
    const QString box = QStringLiteral("Šifry|Nenalezen odpovídající znak v morseovce.|OK/Nehlásit další|OK|OK");
    QCOMPARE(seen, QStringList({box, box}));
    QCOMPARE(outputWhileShown, QString());  // the output was cleared before decoding
    QCOMPARE(OutputText(), QStringLiteral("...---.../a......../"));
}

// Prose decoded by mistake: one box per unmatched group, until "Nehlásit
// další"; the output is the same whether the messages were stopped or not.
void CommandsTest::morseMessagesStopWhenAskedAndDecodingGoesOn() {
    const QString input = QStringLiteral("...---.../.-/......../...---.../-.../");
    SetInput(input);
    TriggerMenuItem("cipher-unmorse");
    // The run without stopping serves as the reference that both shortened runs are compared with.
    const QString fullOutput = OutputText();
    QCOMPARE(fullOutput, QStringLiteral("...---.../a......../...---.../b"));
    QCOMPARE(dialogs_->messages.size(), 3);

    dialogs_->messages.clear();
    // The answers are used in order: the first group's message is answered with going on, the
    // second's with stopping, so the third unmatched group is passed over in silence and two
    // messages remain.
    dialogs_->repeatedAnswers = {sifry::RepeatedMessageAnswer::Continue, sifry::RepeatedMessageAnswer::StopReporting};
    TriggerMenuItem("cipher-unmorse");
    QCOMPARE(dialogs_->messages, QStringList({messages::MorseUnmatched(), messages::MorseUnmatched()}));
    QCOMPARE(OutputText(), fullOutput);
    QCOMPARE(InputText(), input);

    // The next run asks again from its first group.
    dialogs_->messages.clear();
    // Stopping at once leaves a single message. It also shows that the earlier stop held for its
    // own run only, as otherwise there would be none.
    dialogs_->repeatedAnswers = {sifry::RepeatedMessageAnswer::StopReporting};
    ClickToolButton("toolbar-unmorse");
    QCOMPARE(dialogs_->messages, QStringList{messages::MorseUnmatched()});
    QCOMPARE(OutputText(), fullOutput);
}

// The same through the real box: the second button, clicked on the first box,
// is the last box of the run, even for thousands of unmatched groups.
void CommandsTest::morseMessagesStopFromTheRealBox() {
    mainWindow->setDialogs(nullptr);
    QString input;
    // Each round adds one unmatched group and one "a", which makes 5000 possible boxes.
    for (int i = 0; i < 5000; ++i) input += QStringLiteral("......../.-/");
    SetInput(input);
    int boxes = 0;
    answerer().expect([&](QWidget* modal) {
        ++boxes;
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QAbstractButton* stop = nullptr;
        // The button is looked up by its label, which also checks that the box offers it under
        // that text.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("Nehlásit další")) stop = button;
        QVERIFY(stop);
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    TriggerMenuItem("cipher-unmorse");
    QCOMPARE(boxes, 1);
    QString expected;
    // Per round the unmatched group stays with its slash and ".-/" becomes "a", so decoding went
    // through all 5000 rounds after the messages stopped.
    for (int i = 0; i < 5000; ++i) expected += QStringLiteral("......../a");
    QCOMPARE(OutputText(), expected);
}

// Supplies main() with the QApplication that widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
