// Opening files into a panel and saving panels: RTF round trips, plain text
// in UTF-8 and code page 1250, and failures that must leave everything as it
// was.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "app/documents/panel_file.h"
#include "app/documents/rich_mapping.h"
#include "documents/document_test_support.h"

using namespace sifry;
using namespace sifry::test;

namespace {

// 38 characters, many of them outside ASCII, so a wrong decoding shows up at once. The run offsets
// in FillFormatted count on this length.
const QString kSentence = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy");

// A file that cannot be opened gives an empty array, just like an empty file. The callers compare
// with content that is not empty, so both cases fail there.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

// Opening with WriteOnly truncates an existing file. The QFile closes on return, so the code under
// test finds the bytes on disk.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A panel as the window sets it up, with formatted Czech text in it.
void FillFormatted(QTextEdit& panel) {
    RichDocument rich;
    // The text mixes Czech letters with a character outside the Basic Multilingual Plane, which
    // takes two units in a QString but one in the UTF-32 text that the runs count in.
    rich.text = U32(kSentence + QStringLiteral("\nDruhý řádek: ŠČŘŽÝÁÍÉ ěščřžýáíé\n\U0001F600 konec"));
    CharFormat big;
    // Sizes are in half-points, so 32 means 16 pt.
    big.halfPoints = 32;
    CharFormat red;
    red.color = 0xC00000;
    red.bold = true;
    CharFormat serif;
    serif.fontFamily = "DejaVu Serif";
    // Start, length and format, in ascending order without overlap. The first line fills 0 to 37
    // and its line break is 38, so {39, 6} covers "Druhý " on the second line. {47, 8} starts
    // inside "řádek" and ends after "ŠČŘ", so a run need not follow word borders.
    rich.runs = {
        {0, 6, Format(true, false, false)},
        {7, 9, Format(false, true, false)},
        {17, 3, Format(false, false, true)},
        {21, 4, big},
        {26, 8, red},
        {39, 6, serif},
        {47, 8, Format(true, true, true)},
    };
    RichToDocument(rich, *panel.document());
}

// Everything in a folder, hidden files included, in byte order.
QStringList Entries(const QString& folder) {
    // Hidden files are included so that a temporary file left by a failed save would be noticed.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    std::sort(names.begin(), names.end());
    return names;
}

// execute returns the exit code, or a negative number when the program cannot be started, so a
// missing chattr and a refused one both give false.
bool SetImmutable(const QString& path, bool on) {
    return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
}

}  // namespace

class PanelFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void savedFileIsRtfAndReopensExactly();
    void unformattedTextFollowsThePanelFontAfterReopening();
    void openPlainText_data();
    void openPlainText();
    void openingIsOneUndoStep();
    void failedOpenKeepsThePanel_data();
    void failedOpenKeepsThePanel();
    void failedSaveLeavesNoFile_data();
    void failedSaveLeavesNoFile();
    void failedSaveKeepsAnImmutableOldFile();
    void saveReplacesAnOldFile();
    void largeFileRoundTrip();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QTextEdit> panel_;
    QString Path(const QString& name) const { return dir_->filePath(name); }
};

// Qt Test calls this before each test function and again for each data row. Replacing the old
// folder deletes it with its files, so no row sees what another one wrote.
void PanelFilesTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    panel_ = std::make_unique<QTextEdit>();
    // Reopened panels get the same font, so differences in their runs come from the file and not
    // from the setup.
    panel_->setFont(PanelFont());
}

void PanelFilesTest::savedFileIsRtfAndReopensExactly() {
    FillFormatted(*panel_);
    SIFRY_VERIFY_DONE(SavePanelFile(*panel_, Path(QStringLiteral("zprava.txt"))));

    const QByteArray bytes = ReadAll(Path(QStringLiteral("zprava.txt")));
    // The name ends in .txt and the content is still RTF: the extension does not choose the
    // format. On failure the first 40 bytes are shown.
    QVERIFY2(bytes.startsWith("{\\rtf"), bytes.left(40).constData());
    QVERIFY(!bytes.contains(kSentence.toUtf8()));  // not plain text
    QVERIFY(bytes.contains("\\ansicpg1250"));

    // A fresh panel, so whatever it shows must have come from the file.
    QTextEdit reopened;
    reopened.setFont(PanelFont());
    SIFRY_VERIFY_DONE(LoadPanelFile(reopened, Path(QStringLiteral("zprava.txt"))));
    const RichDocument before = DocumentToRich(*panel_->document());
    const RichDocument after = DocumentToRich(*reopened.document());
    QCOMPARE(FromU32(after.text), FromU32(before.text));
    // Compared as text, so a mismatch shows which run differs. Position, length, family, size,
    // style and color all enter the description.
    QCOMPARE(DescribeRuns(after), DescribeRuns(before));
}

void PanelFilesTest::unformattedTextFollowsThePanelFontAfterReopening() {
    // The empty line and the tab have to survive as well.
    panel_->setPlainText(kSentence + QStringLiteral("\n\ttabulátor"));
    SIFRY_VERIFY_DONE(SavePanelFile(*panel_, Path(QStringLiteral("Vstup"))));

    QTextEdit reopened;
    reopened.setFont(PanelFont());
    SIFRY_VERIFY_DONE(LoadPanelFile(reopened, Path(QStringLiteral("Vstup"))));
    QCOMPARE(reopened.toPlainText(), panel_->toPlainText());
    // An empty description means that there are no runs: the saved text brings no font of its own
    // and takes the panel's.
    QCOMPARE(DescribeRuns(DocumentToRich(*reopened.document())), QString());
}

void PanelFilesTest::openPlainText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString twoLines = kSentence + QStringLiteral("\nřádek");
    QTest::newRow("UTF-8, CR LF") << (kSentence + QStringLiteral("\r\nřádek")).toUtf8() << twoLines;
    // The byte order mark must not turn up as a character at the start of the text.
    QTest::newRow("UTF-8 with BOM, LF") << QByteArray("\xEF\xBB\xBF") + (kSentence + QStringLiteral("\nřádek")).toUtf8()
                                        << twoLines;
    // "Příliš žluťoučký kůň" in code page 1250, CR LF, "řádek"
    QTest::newRow("code page 1250") << QByteArray(
                                           "P\xF8\xEDli\x9A \x9Elu\x9Do\x75\xE8k\xFD k\xF9\xF2\r\n\xF8\xE1\x64\x65k")
                                    << QStringLiteral("Příliš žluťoučký kůň\nřádek");
    // The final line end is kept and becomes an empty last line.
    QTest::newRow("ASCII, trailing line end") << QByteArray("abc\r\n") << QStringLiteral("abc\n");
    QTest::newRow("empty file") << QByteArray() << QString();
    // RTF is recognized only at the start of the file, so this stays plain text, braces included.
    QTest::newRow("looks like RTF only later") << QByteArray("text {\\rtf1 x}") << QStringLiteral("text {\\rtf1 x}");
}

void PanelFilesTest::openPlainText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(WriteAll(Path(QStringLiteral("plain.txt")), bytes));
    // Text from before, so a load that does nothing fails in every row, the empty file included.
    panel_->setPlainText(QStringLiteral("předtím"));
    SIFRY_VERIFY_DONE(LoadPanelFile(*panel_, Path(QStringLiteral("plain.txt"))));
    QCOMPARE(panel_->toPlainText(), text);
    QCOMPARE(DescribeRuns(DocumentToRich(*panel_->document())), QString());
}

void PanelFilesTest::openingIsOneUndoStep() {
    // setPlainText clears the undo history, so the only step there can be to undo comes from the
    // load.
    panel_->setPlainText(QStringLiteral("původní text"));
    QVERIFY(WriteAll(Path(QStringLiteral("a.txt")), QByteArray("nový\r\ntext")));
    SIFRY_VERIFY_DONE(LoadPanelFile(*panel_, Path(QStringLiteral("a.txt"))));
    QCOMPARE(panel_->toPlainText(), QStringLiteral("nový\ntext"));
    // A single undo must bring back the whole old text. A load made of several steps would stop at
    // a state in between.
    panel_->undo();
    QCOMPARE(panel_->toPlainText(), QStringLiteral("původní text"));
}

void PanelFilesTest::failedOpenKeepsThePanel_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QStringLiteral("chybí.txt");
    QTest::newRow("directory") << QStringLiteral("složka");
    QTest::newRow("under a regular file") << QStringLiteral("soubor.txt/uvnitř.txt");
    QTest::newRow("under a missing directory") << QStringLiteral("nic/uvnitř.txt");
}

void PanelFilesTest::failedOpenKeepsThePanel() {
    QFETCH(QString, name);
    // Folder and file are made for every row, though each row uses at most one of them.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("složka")));
    QVERIFY(WriteAll(Path(QStringLiteral("soubor.txt")), QByteArray("obsah")));
    FillFormatted(*panel_);
    const RichDocument before = DocumentToRich(*panel_->document());
    // Catches a load that clears the panel and then puts the content back: text and runs would
    // match, but the number of undo steps would not.
    const int undoSteps = panel_->document()->availableUndoSteps();

    const QtStatus status = LoadPanelFile(*panel_, Path(name));
    QVERIFY(status.failed());
    const QString& error = status.reason();
    // The path once, then the system's reason.
    QVERIFY2(error.count(QDir::toNativeSeparators(Path(name))) == 1, qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("Cannot read")), qPrintable(error));
    const RichDocument after = DocumentToRich(*panel_->document());
    QCOMPARE(FromU32(after.text), FromU32(before.text));
    QCOMPARE(DescribeRuns(after), DescribeRuns(before));
    QCOMPARE(panel_->document()->availableUndoSteps(), undoSteps);
}

void PanelFilesTest::failedSaveLeavesNoFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("under a regular file") << QStringLiteral("soubor.txt/nový.txt");
    QTest::newRow("under a missing directory") << QStringLiteral("nic/nový.txt");
    // The target is itself a folder, so it can be neither written nor replaced by a file.
    QTest::newRow("a directory") << QStringLiteral("složka");
}

void PanelFilesTest::failedSaveLeavesNoFile() {
    QFETCH(QString, name);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("složka")));
    QVERIFY(WriteAll(Path(QStringLiteral("soubor.txt")), QByteArray("obsah")));
    FillFormatted(*panel_);

    const QtStatus status = SavePanelFile(*panel_, Path(name));
    QVERIFY(status.failed());
    const QString& error = status.reason();
    QVERIFY2(error.count(QDir::toNativeSeparators(Path(name))) == 1, qPrintable(error));
    // The neighboring file and folder must come through unchanged, whichever path was tried.
    QCOMPARE(ReadAll(Path(QStringLiteral("soubor.txt"))), QByteArray("obsah"));
    QVERIFY(QFileInfo(Path(QStringLiteral("složka"))).isDir());
    // The exact listing also rules out leftover temporary files. "složka" comes first because "l"
    // sorts before "o".
    QCOMPARE(Entries(dir_->path()), (QStringList{QStringLiteral("složka"), QStringLiteral("soubor.txt")}));
}

void PanelFilesTest::failedSaveKeepsAnImmutableOldFile() {
    const QString path = Path(QStringLiteral("stary.rtf"));
    const QByteArray old("{\\rtf1 stary obsah}");
    QVERIFY(WriteAll(path, old));
    // An immutable file can be neither written nor replaced by renaming, even by root. Setting the
    // flag needs privileges and a file system that supports it, hence the skip.
    if (!SetImmutable(path, true)) QSKIP("chattr +i is not supported here");
    // The flag has to come off on every way out, a failed check included, or the temporary folder
    // could not be deleted.
    struct Unlock {
        QString path;
        ~Unlock() { SetImmutable(path, false); }
    } unlock{path};

    FillFormatted(*panel_);
    const QtStatus status = SavePanelFile(*panel_, path);
    QVERIFY(status.failed());
    const QString& error = status.reason();
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(Entries(dir_->path()), QStringList{QStringLiteral("stary.rtf")});
}

void PanelFilesTest::saveReplacesAnOldFile() {
    const QString path = Path(QStringLiteral("Vystup"));
    // Much longer than the new content, so writing over it without truncating would leave a tail
    // of "x" for the last check to find.
    QVERIFY(WriteAll(path, QByteArray(100000, 'x')));
    panel_->setPlainText(QStringLiteral("krátký"));
    SIFRY_VERIFY_DONE(SavePanelFile(*panel_, path));
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.startsWith("{\\rtf"));
    QVERIFY(!bytes.contains("xxxx"));
}

void PanelFilesTest::largeFileRoundTrip() {
    // About 1 MiB of Czech text in lines, with a bold word now and then.
    RichDocument rich;
    // 59 characters with the line break, so the loop stops after 17,773 lines, at 1,048,607
    // characters.
    const std::u32string line = U32(kSentence + QStringLiteral(" ŠČŘŽÝÁÍÉ 0123456789\n"));
    for (int i = 0; rich.text.size() < 1024 * 1024; ++i) {
        // Added before the line itself, so the current text size is where the line starts, and the
        // six characters are "Příliš". The second run starts at 40 × 59 = 2360, and the runs stay
        // in ascending order.
        if (i % 40 == 0) rich.runs.push_back({rich.text.size(), 6, Format(true, false, false)});
        rich.text += line;
    }
    RichToDocument(rich, *panel_->document());

    QElapsedTimer timer;
    timer.start();
    SIFRY_VERIFY_DONE(SavePanelFile(*panel_, Path(QStringLiteral("velky.rtf"))));
    // restart returns the time so far and begins again, so the second figure covers creating the
    // panel and loading, but not saving.
    const qint64 saved = timer.restart();
    QTextEdit reopened;
    reopened.setFont(PanelFont());
    SIFRY_VERIFY_DONE(LoadPanelFile(reopened, Path(QStringLiteral("velky.rtf"))));
    const qint64 loaded = timer.elapsed();
    // The times are only logged. No limit is checked, so a slow machine does not fail the test.
    qInfo("%zu characters: SavePanelFile %lld ms (%lld bytes), LoadPanelFile %lld ms", rich.text.size(), saved,
          QFileInfo(Path(QStringLiteral("velky.rtf"))).size(), loaded);

    const RichDocument back = DocumentToRich(*reopened.document());
    // QVERIFY rather than QCOMPARE, so a failure does not print texts of a million characters.
    QVERIFY(back.text == rich.text);
    QCOMPARE(DescribeRuns(back), DescribeRuns(rich));
}

QTEST_MAIN(PanelFilesTest)
#include "panel_files_test.moc"
