// The settings record and "setup.dat": its byte layout, loading at start-up
// (missing, short, read-only files) and saving from the menu (success,
// overwriting, and failures that must keep the old file).
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "app/count_field.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/parameter_dialog.h"
#include "app/settings_file.h"
#include "app/settings_record.h"
#include "app/text_panel.h"
#include "support/window_fixture.h"

namespace {

// The record as a QByteArray, which QCOMPARE prints on a mismatch and which the tests can cut and
// join. The array's bytes are copied, so the result outlives the local array.
QByteArray Record(const SettingsRecord& setup) {
    const SettingsBytes bytes = EncodeSettings(setup);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Bytes as pairs of hex digits with spaces between, so a failed compare shows which byte is off. A
// range past the end is cut short by mid(), not an error.
QByteArray Hex(const QByteArray& bytes, int from, int count) { return bytes.mid(from, count).toHex(' '); }

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once for each row. The
// first group calls the encoding and decoding functions directly. The second goes through a
// window: it puts a setup.dat in place or saves one, then opens a window and looks at the fields,
// or reads the bytes back from the file.
class SettingsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void recordLayout();
    void shortBytesOverlayTheStart();
    void countKeepsItsLowEightBits();
    void keyAfterTheRecord();
    void keyPartRead_data();
    void keyPartRead();

    void withoutFileTheDefaultsStay();
    void startUpReadsTheFile_data();
    void startUpReadsTheFile();
    void readOnlyFileIsNotRead();
    void savedValuesComeBackAtTheNextStart_data();
    void savedValuesComeBackAtTheNextStart();
    void colourPickedIsStored();
    void savingTwiceOverwrites();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void saveIntoARemovedDirectory();
    void startUpReadsTheKey_data();
    void startUpReadsTheKey();
    void savedKeyComesBackAtTheNextStart();
};

void SettingsTest::recordLayout() {
    const QByteArray defaults = Record(SettingsRecord());
    // Four fields of 4 bytes (font and colour for input, then for output) fill bytes 0 to 15. The
    // count is byte 16, the tick box byte 17 and the filler bytes 18 and 19.
    QCOMPARE(defaults.size(), 20);
    // Numbers are stored low byte first, so the default colour 0x80000005 appears as 05 00 00 80.
    // The two 01 bytes are a count of 1 and a ticked box.
    QCOMPARE(defaults.toHex(' '), QByteArray("00 00 00 00 05 00 00 80 00 00 00 00 05 00 00 80 01 01 00 00"));

    SettingsRecord setup;
    // The font values have a different number in every byte, so a wrong byte order or two swapped
    // slots would show: 0x04030201 must come out as 01 02 03 04.
    setup.inputFont = 0x04030201;
    setup.inputColor = 0x000000FF;
    setup.outputFont = 0x0D0C0B0A;
    setup.outputColor = 0x00FF0000;
    setup.count = 100;
    setup.skipBlanks = false;
    // The filler is carried like any other field: 0xBEEF is written as ef be, and the round trip
    // below must give it back unchanged.
    setup.filler = 0xBEEF;
    const QByteArray bytes = Record(setup);
    QCOMPARE(bytes.toHex(' '), QByteArray("01 02 03 04 ff 00 00 00 0a 0b 0c 0d 00 00 ff 00 64 00 ef be"));
    SettingsBytes raw;
    // std::copy does not check the room in raw. The compare above has already ended the test
    // unless there are exactly 20 bytes.
    std::copy(bytes.begin(), bytes.end(), raw.begin());
    const SettingsRecord back = DecodeSettings(raw);
    QCOMPARE(Record(back), bytes);

    raw[17] = 2;  // any non-zero flag reads as ticked
    QVERIFY(DecodeSettings(raw).skipBlanks);
}

// OverlaySettings writes only the fields whose bytes are present and leaves the others as they
// were. It returns true only when the whole record was there.
void SettingsTest::shortBytesOverlayTheStart() {
    SettingsRecord full;
    full.inputColor = 0xFF;
    // The count and the box differ from the defaults of 1 and ticked, so each case shows whether a
    // value came from the bytes or was left alone.
    full.count = 7;
    full.skipBlanks = false;
    const QByteArray bytes = Record(full);

    // The count at offset 16 needs 17 bytes and the box at offset 17 needs 18. With 18 or 19 bytes
    // both are taken, yet the result is still false because the filler is not whole.
    const struct {
        int size;
        int count;
        bool skipBlanks;
        bool complete;
    } cases[] = {{0, 1, true, false},   {16, 1, true, false},  {17, 7, true, false},
                 {18, 7, false, false}, {19, 7, false, false}, {20, 7, false, true}};
    for (const auto& c : cases) {
        // A new record for each size. With a shared one, values read in an earlier round would
        // stay and pass for values of this round.
        SettingsRecord setup;
        const bool complete =
            OverlaySettings(setup, std::string_view(bytes.constData(), static_cast<std::size_t>(c.size)));
        QCOMPARE(complete, c.complete);
        QCOMPARE(int(setup.count), c.count);
        QCOMPARE(setup.skipBlanks, c.skipBlanks);
    }
    // Bytes past the 20th are ignored and the record still counts as complete. The key part of the
    // file depends on this.
    SettingsRecord longer;
    QVERIFY(OverlaySettings(longer, (bytes + "trailing").toStdString()));
    QCOMPARE(Record(longer), bytes);
}

// The count has one byte in the file, so a larger number wraps: 300 - 256 = 44, 256 gives 0, and
// -1 gives 255.
void SettingsTest::countKeepsItsLowEightBits() {
    QCOMPARE(int(CountByte(100)), 100);
    QCOMPARE(int(CountByte(300)), 44);
    QCOMPARE(int(CountByte(256)), 0);
    QCOMPARE(int(CountByte(-1)), 255);
}

// The key goes after the record, as its length and its bytes; without a key
// the file is the bare record. A reader of the record alone reads a file
// with a key as it reads one without.
void SettingsTest::keyAfterTheRecord() {
    SettingsRecord setup;
    setup.count = 7;
    const QByteArray bare = Record(setup);
    QCOMPARE(QByteArray::fromStdString(EncodeSettingsFile(setup)), bare);

    // One byte per letter, as in Windows-1250, so four letters make a key of length 4. A hex
    // escape takes in every hex digit that follows it, so a letter from a to f right after one
    // would change the byte.
    setup.key = "\x8Elu\x9D";  // "Žluť"
    const sifry::Text file = EncodeSettingsFile(setup);
    QCOMPARE(QByteArray::fromStdString(file), bare + QByteArray("\x04\x8Elu\x9D"));
    // This record reads the file with the key through OverlaySettings alone. Record() encodes just
    // the 20 bytes, so the compare is about the record and not about the key.
    SettingsRecord oldReader;
    QVERIFY(OverlaySettings(oldReader, file));
    QCOMPARE(Record(oldReader), bare);
    // KeyAfterRecord returns an optional, and QCOMPARE wants the same type on both sides, so the
    // expected key is wrapped as well.
    QCOMPARE(KeyAfterRecord(file), std::optional<sifry::Text>(setup.key));

    // The longest key that is still kept. The 1 in the expected size is the single length byte,
    // which must be able to hold this number.
    setup.key = sifry::Text(kMaxSavedKeySize, 'A');
    QCOMPARE(EncodeSettingsFile(setup).size(), kSettingsRecordSize + 1 + kMaxSavedKeySize);
    QCOMPARE(KeyAfterRecord(EncodeSettingsFile(setup)), std::optional<sifry::Text>(setup.key));
    setup.key += 'A';  // too long to keep: the file stays the bare record
    QCOMPARE(QByteArray::fromStdString(EncodeSettingsFile(setup)), bare);
}

void SettingsTest::keyPartRead_data() {
    QTest::addColumn<QByteArray>("part");  // after the 20 bytes of the record
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("key");
    // The column "read" says whether a key is accepted at all. The column "key" is compared only
    // in that case.
    QTest::newRow("none") << QByteArray() << false << QByteArray();
    QTest::newRow("one letter") << QByteArray("\x01K") << true << QByteArray("K");
    QTest::newRow("a phrase") << QByteArray("\x07kun upe") << true << QByteArray("kun upe");
    // The size is given because the text constructor stops at the first NUL. Without it this row
    // would hold no bytes and repeat the row "none".
    QTest::newRow("length 0") << QByteArray("\x00", 1) << false << QByteArray();
    // The length must match the bytes that follow exactly. Here it says 5 with 4 bytes left, and
    // in the next row 3 with 4 left; both are refused, with no attempt to use a part.
    QTest::newRow("shorter than its length") << QByteArray("\x05KLIC") << false << QByteArray();
    QTest::newRow("longer than its length") << QByteArray("\x03KLIC") << false << QByteArray();
    // The length is right in this row and the next, 3 for three characters, so it is the line end
    // or the NUL alone that makes the key refused. The explicit size below keeps the NUL and the L
    // after it.
    QTest::newRow("a line end") << QByteArray("\x03K\rL") << false << QByteArray();
    QTest::newRow("a NUL") << QByteArray("\x03K\0L", 4) << false << QByteArray();
}

void SettingsTest::keyPartRead() {
    QFETCH(QByteArray, part);
    QFETCH(bool, read);
    QFETCH(QByteArray, key);
    const QByteArray file = Record(SettingsRecord()) + part;
    const std::optional<sifry::Text> got = KeyAfterRecord(file.toStdString());
    QCOMPARE(got.has_value(), read);
    if (got) QCOMPARE(QByteArray::fromStdString(*got), key);
}

void SettingsTest::withoutFileTheDefaultsStay() {
    openWindow(true);
    // These are the values of a fresh SettingsRecord, a count of 1 and a ticked box, now seen in
    // the dialog's controls.
    QCOMPARE(parameterDialog->countField->text(), QStringLiteral("1"));
    QVERIFY(parameterDialog->skipBlanksBox->isChecked());
    QCOMPARE(mainWindow->inputPanel()->ColorValue(), kSystemWindowColor);
    QCOMPARE(mainWindow->outputPanel()->ColorValue(), kSystemWindowColor);
    QVERIFY(!QFileInfo::exists("setup.dat"));  // loading never creates the file
}

// The column "size" is how many bytes of the record reach the file, "count" the byte stored in it
// and "shown" the text the field then has.
void SettingsTest::startUpReadsTheFile_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("coloured");
    QTest::newRow("full record") << 20 << 9 << "9" << false << true;
    // The byte can hold values the field does not show: a stored 150 appears as 100 and a stored 0
    // as 1.
    QTest::newRow("count 150") << 20 << 150 << "100" << false << true;
    QTest::newRow("count 0") << 20 << 0 << "1" << false << true;
    // The colour bytes are all present here, but the panels take their colours only from a whole
    // record. The count and the box are used from a short file too.
    QTest::newRow("19 bytes") << 19 << 9 << "9" << false << false;
    QTest::newRow("18 bytes") << 18 << 9 << "9" << false << false;
    QTest::newRow("17 bytes") << 17 << 9 << "9" << true << false;
    // One byte fewer than the row above and the count is gone, so the stored 9 is not seen and the
    // default 1 stays.
    QTest::newRow("16 bytes") << 16 << 9 << "1" << true << false;
    QTest::newRow("empty") << 0 << 9 << "1" << true << false;
}

void SettingsTest::startUpReadsTheFile() {
    QFETCH(int, size);
    QFETCH(int, count);
    QFETCH(QString, shown);
    QFETCH(bool, checked);
    QFETCH(bool, coloured);

    SettingsRecord stored;
    stored.inputColor = 0x000000FF;
    stored.outputColor = 0x00FF0000;
    stored.count = static_cast<std::uint8_t>(count);
    stored.skipBlanks = false;
    // The file must be there before the window opens, since the settings are loaded at start-up.
    dir_->write("setup.dat", Record(stored).left(size));

    openWindow(true);
    QCOMPARE(parameterDialog->countField->text(), shown);
    QCOMPARE(parameterDialog->skipBlanksBox->isChecked(), checked);
    // In the stored number red is the lowest byte and blue the third, so 0x000000FF is red and
    // 0x00FF0000 blue. The palette checks below confirm it on the panels themselves.
    QCOMPARE(mainWindow->inputPanel()->ColorValue(), coloured ? 0x000000FFu : kSystemWindowColor);
    QCOMPARE(mainWindow->outputPanel()->ColorValue(), coloured ? 0x00FF0000u : kSystemWindowColor);
    if (coloured) {
        QCOMPARE(mainWindow->inputPanel()->palette().color(QPalette::Base), QColor(Qt::red));
        QCOMPARE(mainWindow->outputPanel()->palette().color(QPalette::Base), QColor(Qt::blue));
    }
}

void SettingsTest::readOnlyFileIsNotRead() {
    SettingsRecord stored;
    // Neither value is a default, so the checks at the end would fail if the file were read after
    // all.
    stored.count = 9;
    stored.skipBlanks = false;
    dir_->write("setup.dat", Record(stored));
    // On Linux the immutable flag stops writing even by root, which ordinary permission bits do
    // not. Setting it needs rights and a file system that supports it, hence the skip.
    Immutable lock(dir_->path("setup.dat"));
    if (!lock.ok()) QSKIP("chattr +i is not available on this file system");

    // The file is opened for reading and writing; one that cannot be written is not read.
    openWindow(true);
    QCOMPARE(parameterDialog->countField->text(), QStringLiteral("1"));
    QVERIFY(parameterDialog->skipBlanksBox->isChecked());
}

void SettingsTest::savedValuesComeBackAtTheNextStart_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("shownNextTime");
    // The column "byte" is what the save stores, "shownNextTime" what the field makes of it. The
    // two steps add up: 300 is stored as 44 and shown as 44, while 256 is stored as 0 and shown as
    // 1.
    QTest::newRow("100, box off") << "100" << false << 100 << "100";
    QTest::newRow("300 typed") << "300" << true << 44 << "44";
    QTest::newRow("256 typed") << "256" << true << 0 << "1";
    QTest::newRow("150 typed") << "150" << false << 150 << "100";
    // Text that is no number is saved as 1.
    QTest::newRow("not a number") << "abc" << true << 1 << "1";
}

void SettingsTest::savedValuesComeBackAtTheNextStart() {
    QFETCH(QString, field);
    QFETCH(bool, checked);
    QFETCH(int, byte);
    QFETCH(QString, shownNextTime);

    openWindow();
    // A value typed into the field and never left, as the dialog keeps it.
    parameterDialog->countField->setText(field);
    parameterDialog->skipBlanksBox->setChecked(checked);
    mainWindow->findChild<QAction*>("save-settings")->trigger();
    QCOMPARE(dialogs_->messages, QStringList{QStringLiteral("Nastavení úspěšně uloženo do souboru \"setup.dat.\"")});
    // savedSettings already holds the wrapped byte right after the save, not the number typed: 44
    // for 300.
    QCOMPARE(int(savedSettings.count), byte);
    closeWindow();
    const QByteArray bytes = dir_->read("setup.dat");
    QCOMPARE(bytes.size(), 20);
    // Plain char may be signed, and 150 would then read as -106. The cast keeps the byte in 0 to
    // 255.
    QCOMPARE(int(static_cast<unsigned char>(bytes[16])), byte);
    QCOMPARE(int(bytes[17]), checked ? 1 : 0);

    openWindow(true);
    QCOMPARE(parameterDialog->countField->text(), shownNextTime);
    QCOMPARE(parameterDialog->skipBlanksBox->isChecked(), checked);
}

void SettingsTest::colourPickedIsStored() {
    openWindow();
    dialogs_->colorAnswer = QColor(Qt::red);
    mainWindow->findChild<QAction*>("color-input")->trigger();
    QCOMPARE(mainWindow->inputPanel()->palette().color(QPalette::Base), QColor(Qt::red));
    QCOMPARE(mainWindow->outputPanel()->ColorValue(), kSystemWindowColor);  // the other panel keeps its colour
    mainWindow->findChild<QAction*>("save-settings")->trigger();
    QByteArray bytes = dir_->read("setup.dat");
    // Bytes 4 to 7 are the input panel's colour and bytes 12 to 15 the output panel's. The
    // untouched panel is saved with its system colour value, 0x80000005.
    QCOMPARE(Hex(bytes, 4, 4), QByteArray("ff 00 00 00"));
    QCOMPARE(Hex(bytes, 12, 4), QByteArray("05 00 00 80"));
    QCOMPARE(Hex(bytes, 0, 4), QByteArray("00 00 00 00"));  // font slots are not carried between runs

    dialogs_->colorAnswer = QColor(Qt::red);
    mainWindow->findChild<QAction*>("color-output")->trigger();
    dialogs_->colorAnswer.reset();  // a cancelled colour dialog changes nothing
    mainWindow->findChild<QAction*>("color-input")->trigger();
    mainWindow->findChild<QAction*>("save-settings")->trigger();
    bytes = dir_->read("setup.dat");
    // The cancelled dialog was the input panel's, so its red from the first half of the test must
    // still be in the file.
    QCOMPARE(Hex(bytes, 4, 4), QByteArray("ff 00 00 00"));
    QCOMPARE(Hex(bytes, 12, 4), QByteArray("ff 00 00 00"));
}

void SettingsTest::savingTwiceOverwrites() {
    openWindow();
    parameterDialog->countField->setValue(5);
    mainWindow->saveSettings();
    parameterDialog->countField->setValue(6);
    mainWindow->saveSettings();
    const QByteArray bytes = dir_->read("setup.dat");
    QCOMPARE(bytes.size(), 20);
    QCOMPARE(int(bytes[16]), 6);
    QCOMPARE(dialogs_->messages.size(), 2);
    QVERIFY(dialogs_->errors.isEmpty());
    // QDir::Files alone leaves out names that start with a dot. With Hidden added, a temporary
    // file of that kind would be listed too.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"setup.dat"});  // no temporary left
}

void SettingsTest::failedSaveKeepsTheOldFile_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("setup.dat is a directory") << "directory";
    QTest::newRow("setup.dat cannot be replaced") << "immutable file";
    QTest::newRow("directory cannot be written") << "immutable directory";
}

void SettingsTest::failedSaveKeepsTheOldFile() {
    QFETCH(QString, obstacle);
    SettingsRecord old;
    old.count = 42;
    // Optional, because the directory row needs no lock, and so that the lock can be let go before
    // the last check.
    std::optional<Immutable> lock;
    if (obstacle == "directory") {
        QVERIFY(QDir().mkdir("setup.dat"));
    } else {
        dir_->write("setup.dat", Record(old));
        // Locking the file stops it from being replaced. Locking the directory leaves the file as
        // it is but stops new names and renames beside it.
        lock.emplace(obstacle == "immutable file" ? dir_->path("setup.dat") : dir_->path());
        if (!lock->ok()) QSKIP("chattr +i is not available on this file system");
    }

    openWindow();
    // 77 is neither the default 1 nor the 42 in the old file, so the checks below can tell the new
    // value from the old.
    parameterDialog->countField->setValue(77);
    mainWindow->findChild<QAction*>("save-settings")->trigger();

    QVERIFY(dialogs_->messages.isEmpty());
    QCOMPARE(dialogs_->errors.size(), 1);
    QVERIFY2(dialogs_->errors[0].startsWith(QStringLiteral("Nastavení nelze uložit do souboru \"setup.dat\": ")),
             qPrintable(dialogs_->errors[0]));
    qInfo("%s", qPrintable(dialogs_->errors[0]));
    // The fixed opening is 47 characters long, so more than 50 means that at least four characters
    // of a reason come after it.
    QVERIFY2(dialogs_->errors[0].size() > 50, qPrintable(dialogs_->errors[0]));  // the system's reason follows
    QCOMPARE(int(savedSettings.count), 77);  // the record holds the new values all the same
    if (obstacle == "directory")
        QVERIFY(QFileInfo("setup.dat").isDir());
    else
        QCOMPARE(dir_->read("setup.dat"), Record(old));
    lock.reset();
    // A directory called setup.dat is not counted as a file, which gives 0. In the other rows the
    // one file is setup.dat, and a temporary left behind would make it 2.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).size(), obstacle == "directory" ? 0 : 1);
}

void SettingsTest::saveIntoARemovedDirectory() {
    QVERIFY(QDir().mkdir("gone"));
    // The process enters the directory before it is removed. Linux allows this, and the process
    // then stands in a place where no file can be created, so the save must end in one error.
    QVERIFY(QDir::setCurrent("gone"));
    QVERIFY(QDir(dir_->path()).rmdir("gone"));

    openWindow();
    mainWindow->saveSettings();
    QVERIFY(dialogs_->messages.isEmpty());
    QCOMPARE(dialogs_->errors.size(), 1);
}

void SettingsTest::startUpReadsTheKey_data() {
    QTest::addColumn<QByteArray>("after");  // the bytes after a whole record; "short": a short file
    QTest::addColumn<QString>("key");
    QTest::newRow("a file saved before keys") << QByteArray() << "";
    QTest::newRow("with a key") << QByteArray("\x04\x8Elu\x9D") << "Žluť";
    // The length byte says 9 but only 4 bytes follow, so the key field stays empty while the count
    // and the box are still used.
    QTest::newRow("a key part that does not fit") << QByteArray("\x09\x8Elu\x9D") << "";
    QTest::newRow("a short file") << QByteArray("short") << "";
}

void SettingsTest::startUpReadsTheKey() {
    QFETCH(QByteArray, after);
    QFETCH(QString, key);
    SettingsRecord stored;
    stored.count = 9;
    stored.skipBlanks = false;
    // "short" is a mark for the test, not file content. Such a file gets the first 18 bytes, just
    // enough for the count and the box.
    const bool isShort = after == "short";
    dir_->write("setup.dat", isShort ? Record(stored).left(18) : Record(stored) + after);

    openWindow(true);
    // The record itself is read as before, whatever follows it.
    QCOMPARE(parameterDialog->countField->text(), QStringLiteral("9"));
    QCOMPARE(parameterDialog->skipBlanksBox->isChecked(), false);
    QCOMPARE(parameterDialog->keyField->text(), key);
}

// A key used in the window is saved after the record and comes back; a key
// field with a character the file cannot hold keeps the key saved before,
// and an empty field saves the bare record of old.
void SettingsTest::savedKeyComesBackAtTheNextStart() {
    openWindow();
    SetInput("Ahoj");
    // The answer is set up before the command, because the command opens a modal dialog that waits
    // for it.
    answerer().expect(PressOkWithKey(QStringLiteral("Žluťoučký kůň")));
    TriggerCommand("vigenere");
    parameterDialog->countField->setText("5");
    mainWindow->saveSettings();
    QVERIFY(dialogs_->errors.isEmpty());
    QByteArray bytes = dir_->read("setup.dat");
    QCOMPARE(bytes.size(), 20 + 1 + 13);
    QCOMPARE(int(bytes[16]), 5);
    // The phrase has 13 letters and spaces, one byte each, so the length byte is 0D. In UTF-8 it
    // would take 19 bytes.
    QCOMPARE(bytes.mid(20), QByteArray("\x0D\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"));

    parameterDialog->keyField->setText(QStringLiteral("kΩ"));
    mainWindow->saveSettings();
    // Windows-1250 has no Ω. The whole file is compared, so the old key stays with its length and
    // the count of 5 beside it.
    QCOMPARE(dir_->read("setup.dat"), bytes);
    closeWindow();

    openWindow();
    QCOMPARE(parameterDialog->keyField->text(), QStringLiteral("Žluťoučký kůň"));
    QCOMPARE(parameterDialog->countField->text(), QStringLiteral("5"));
    parameterDialog->keyField->clear();
    mainWindow->saveSettings();
    bytes = dir_->read("setup.dat");
    QCOMPARE(bytes.size(), 20);
    closeWindow();

    openWindow();
    // Once the bare record is saved, nothing of the earlier key returns at the next start.
    QCOMPARE(parameterDialog->keyField->text(), QString());
}

// Makes main() with a QApplication, which widgets need. The .moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
