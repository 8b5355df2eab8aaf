// The window's panels on long lines: display chunks must never change the
// bytes the commands read, through edits, undo, files and the clipboard.
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "app/count_field.h"
#include "app/documents/panel_file.h"
#include "app/longtext/soft_breaks.h"
#include "app/main_window.h"
#include "app/parameter_dialog.h"
#include "app/startup.h"
#include "app/text_panel.h"
#include "ciphers/commands.h"
#include "ciphers/padding.h"
#include "ciphers/panel_model.h"
#include "documents/document_test_support.h"
#include "support/window_fixture.h"

using sifry::Text;

namespace {

// One line of `size` bytes with every byte value but NUL, CR and LF.
Text EveryByteLine(std::size_t size) {
    Text line;
    line.reserve(size);
    for (std::size_t i = 0; line.size() < size; ++i) {
        // The result lies between 1 and 255, so NUL cannot occur; for CR and LF only i moves on.
        // 37 shares no factor with 255, so the values run through the whole range, and i / 251
        // shifts them so that the pattern does not repeat after 255 bytes. The first bytes are 1,
        // 38, 75.
        const auto byte = static_cast<unsigned char>(1 + (i * 37 + i / 251) % 255);
        if (byte == '\r' || byte == '\n') continue;
        line += static_cast<char>(byte);
    }
    return line;
}

int SoftBreaks(const TextPanel& panel) {
    int count = 0;
    for (QTextBlock b = panel.document()->begin(); b.isValid(); b = b.next()) count += sifry::longtext::IsSoftBreak(b);
    return count;
}

// The parameter dialog answered with "OK" and a count of 3, unseen.
void AnswerOkWithThree(ScriptedDialogs& dialogs) {
    // The count and the key have to equal params.count and params.key in
    // cipherOutputOnOneLineReadsBackExactly(), or the window and the model would run the command
    // with different settings.
    dialogs.modalAnswer = [](QDialog&) {
        parameterDialog->countField->setValue(3);
        parameterDialog->keyField->setText(QStringLiteral("KLIC"));
        parameterDialog->pressOk();
    };
}

}  // namespace

class LongPanelTest : public QObject {
    Q_OBJECT

private slots:
    void megabyteLineSurvivesEditUndoSaveAndOpen();
    void panelOperationsMatchThePanelModel();
    void cipherOutputOnOneLineReadsBackExactly_data();
    void cipherOutputOnOneLineReadsBackExactly();
    void copyAndPasteBetweenPanelsKeepsTheLine();
};

void LongPanelTest::megabyteLineSurvivesEditUndoSaveAndOpen() {
    const Text line = EveryByteLine(1 << 20);
    TextPanel panel;
    panel.resize(561, 201);
    panel.show();
    panel.SetText(line);
    QCOMPARE(panel.Text(), line);
    // More than 400 cuts in 1,048,576 bytes put the average chunk at about 2,600 bytes or less, so
    // the comparison above was not made on one uncut block.
    QVERIFY(SoftBreaks(panel) > 400);

    // Type into the middle, then undo.
    QTextCursor cursor(panel.document());
    cursor.setPosition(panel.document()->characterCount() / 2);
    panel.setTextCursor(cursor);
    QTest::keyClicks(&panel, QStringLiteral("ab"));
    const Text edited = panel.Text();
    QCOMPARE(edited.size(), line.size() + 2);
    // The cursor's document position counts the soft separators too, so it is no index into the
    // bytes. The joined text up to the cursor leaves them out; taking off the two typed letters
    // gives the offset where they went in.
    const auto offset = static_cast<std::size_t>(
        sifry::longtext::JoinedRawText(*panel.document(), 0, panel.textCursor().position()).size() - 2);
    QCOMPARE(edited, Text(line).insert(offset, "ab"));
    panel.undo();
    QCOMPARE(panel.Text(), line);

    // Save as RTF and open again, byte for byte; the display cuts are not
    // line ends in the file.
    QTemporaryDir dir;
    const QString path = dir.filePath("radek.rtf");
    SIFRY_VERIFY_DONE(sifry::SavePanelFile(panel, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    // A short one-line file is the yardstick. The count of \par also matches longer control words
    // such as \pard, so a fixed number would depend on the header; a display cut written as a
    // paragraph would raise the long file's count.
    TextPanel shortLine;
    shortLine.SetText("kratky radek");
    const QString shortPath = dir.filePath("kratky.rtf");
    SIFRY_VERIFY_DONE(sifry::SavePanelFile(shortLine, shortPath));
    QFile shortFile(shortPath);
    QVERIFY(shortFile.open(QIODevice::ReadOnly));
    QCOMPARE(rtf.count("\\par"), shortFile.readAll().count("\\par"));
    TextPanel reopened;
    reopened.show();
    SIFRY_VERIFY_DONE(sifry::LoadPanelFile(reopened, path));
    QCOMPARE(reopened.Text(), line);
    QVERIFY(SoftBreaks(reopened) > 400);
    reopened.undo();  // the open is one step
    QCOMPARE(reopened.Text(), Text());
}

void LongPanelTest::panelOperationsMatchThePanelModel() {
    const Text longLine = EveryByteLine(300000);
    TextPanel panel;
    sifry::PanelModel model;
    // QCOMPARE returns only from the lambda, so after a mismatch the later steps still run.
    auto same = [&] { QCOMPARE(panel.Text(), model.text()); };
    panel.SetText(longLine);
    model.SetText(longLine);
    same();
    panel.Append("\r\n" + longLine + "\r");
    model.Append("\r\n" + longLine + "\r");
    same();
    panel.LinesAdd(longLine);
    model.LinesAdd(longLine);
    same();
    // Index 1 must mean the second line of the text. A panel that counted its chunks as lines
    // would put the replacement inside the first long line.
    panel.SetLine(1, "short");
    model.SetLine(1, "short");
    same();
    panel.SetLine(0, longLine.substr(1000));
    model.SetLine(0, longLine.substr(1000));
    same();
    // The NUL is added as a single char because inside the literal it would end the string early.
    // Panel and model must treat what follows it alike.
    panel.SetText(longLine + '\0' + "lost");
    model.SetText(longLine + '\0' + "lost");
    same();
    panel.Clear();
    model.Clear();
    same();
}

void LongPanelTest::cipherOutputOnOneLineReadsBackExactly_data() {
    QTest::addColumn<QString>("command");
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        QTest::newRow(command.cliName) << QString::fromUtf8(command.cliName);
    }
}

// Every command's output, on a long single-line input, is what the panel
// model holds after the same command.
void LongPanelTest::cipherOutputOnOneLineReadsBackExactly() {
    QFETCH(QString, command);
    const sifry::CipherCommand& cipher = *sifry::FindCommandByCliName(command.toStdString());
    Text input;
    // The phrase has 13 bytes and each seventh round adds one more blank, so two blanks meet
    // there. Seven rounds make 79 bytes, and the loop ends at 200,001. The literal is split after
    // \x9E because the hex escape would otherwise swallow the "a".
    for (int i = 0; input.size() < 200000; ++i)
        input += (i % 7 == 6) ? " "
                              : "\x9E"
                                "a\xE8k\xF8 Zprava ";
    if (command == QLatin1String("unmorse")) input = sifry::LatinToMorse(input);

    ScriptedDialogs dialogs;
    AnswerOkWithThree(dialogs);
    CreateWindows();
    mainWindow->setDialogs(&dialogs);
    // Must be the seed of the LetterRandom below, so that a command that draws letters draws the
    // same ones in both runs.
    mainWindow->seedRandom(7);
    mainWindow->show();
    mainWindow->inputPanel()->SetText(input);
    TriggerCommand(cipher.cliName);

    sifry::LetterRandom random(7);
    sifry::CommandParams params;
    params.count = 3;
    params.key = "KLIC";
    params.random = &random;
    sifry::PanelModel expected;
    sifry::Deliver(sifry::RunCommand(cipher, input, params), expected);
    // Both texts are copied out before DestroyWindows() and checked after it: a failing check
    // returns at once and would leave the windows standing.
    const Text output = mainWindow->outputPanel()->Text();
    const Text shown = mainWindow->inputPanel()->Text();
    DestroyWindows();
    QCOMPARE(shown, input);
    QVERIFY(output == expected.text());
}

void LongPanelTest::copyAndPasteBetweenPanelsKeepsTheLine() {
    const Text line = EveryByteLine(200000);
    ScriptedDialogs dialogs;
    AnswerOkWithThree(dialogs);
    CreateWindows();
    mainWindow->setDialogs(&dialogs);
    mainWindow->show();
    // One real line end between two long lines; after the trip through the clipboard it must still
    // be the only one.
    mainWindow->inputPanel()->SetText(line + "\r\n" + line);
    mainWindow->selectAllInput();
    mainWindow->copyInput();
    mainWindow->pasteOutput();
    const Text pasted = mainWindow->outputPanel()->Text();
    // Works on the selection made by selectAllInput(), which has to survive the copy and the paste
    // into the other panel.
    mainWindow->cutInput();
    const Text cutInput = mainWindow->inputPanel()->Text();
    mainWindow->undoInput();
    const Text undone = mainWindow->inputPanel()->Text();
    DestroyWindows();
    QVERIFY(pasted == line + "\r\n" + line);
    QVERIFY(cutInput.empty());
    QVERIFY(undone == line + "\r\n" + line);
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated meta-object code has to be
// included after it.
QTEST_MAIN(LongPanelTest)
#include "long_panel_test.moc"
