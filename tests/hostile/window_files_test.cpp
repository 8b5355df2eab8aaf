// Hostile files through the window's "Otevřít" and "Uložit": each either
// loads a sensible text or shows one error box and leaves the panel (or the
// old file) exactly as it was. The file dialogs are answered by the test,
// which can also change the file system between the dialog and the read or
// write, as another program might.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextDocument>

#include <sys/mount.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string_view>

#include "app/documents/dialogs.h"
#include "app/documents/panel_file.h"
#include "app/main_window.h"
#include "app/text_panel.h"
#include "ciphers/panel_model.h"
#include "richtext/file_type.h"
#include "support/window_fixture.h"

namespace {

void Trigger(const char* name) {
    auto* action = mainWindow->findChild<QAction*>(QString::fromLatin1(name));
    if (!action) qFatal("no menu item %s", name);
    action->trigger();
}

// Any byte but NUL.
QByteArray RandomBytes(int size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(1 + random() % 255);
    return bytes;
}

// A sparse file of `size` bytes: large on paper, nothing on disk.
void Sparse(const QString& path, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) qFatal("cannot make a sparse file");
}

bool SetImmutable(const QString& path, bool on) { return QProcess::execute("chattr", {on ? "+i" : "-i", path}) == 0; }

const QString kOldText = QStringLiteral("Můj text, který nesmí zmizet");

}  // namespace

class WindowFilesTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void hostileFilesOpen_data();
    void hostileFilesOpen();
    void filesTooLargeForAPanelAreRefused_data();
    void filesTooLargeForAPanelAreRefused();
    void filesThatAreNoTextAreRefused_data();
    void filesThatAreNoTextAreRefused();
    void fileChangedBetweenDialogAndRead_data();
    void fileChangedBetweenDialogAndRead();
    void savesThatCannotHappen();
    void saveIntoAFullFileSystem();
};

void WindowFilesTest::hostileFilesOpen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");  // the input panel's text afterwards

    const QByteArray open(1'000'000, '{');
    const QByteArray close(1'000'000, '}');
    QTest::newRow("a million nested groups") << "{\\rtf1 a" + open + "deep" + close + "b}"
                                             << "adeepb";
    QTest::newRow("a million groups never closed") << "{\\rtf1 a" + open + "z"
                                                   << "az";
    QTest::newRow("\\bin claiming 4 GB") << QByteArray("{\\rtf1 ab\\bin4000000000 xyz}") << "ab";
    QTest::newRow("truncated RTF")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0 P\\'f8\\'edli\\'9a {\\b \\'9el")
        << "Příliš žl";
    QTest::newRow("truncated in the header") << QByteArray("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Ari") << "";
    // Out of range: the replacement character, which a cipher reads as "?".
    QTest::newRow("\\u beyond Unicode") << QByteArray("{\\rtf1 a\\u99999999999 bc}") << "a?c";
    QTest::newRow("\\u a surrogate") << QByteArray("{\\rtf1 a\\u-10179 bc}") << "a?c";
    QTest::newRow("\\u below int") << QByteArray("{\\rtf1 a\\u-2147483649 bc}") << "a?c";
    // Plain text ends at its first NUL, as a panel's text does.
    QTest::newRow("NUL in code page 1250") << QByteArray("ab\xE8\0def\r\nghi", 11) << "abč";
    QTest::newRow("NUL first") << QByteArray("\0abc", 4) << "";
    QTest::newRow("UTF-16 with its BOM") << QByteArray(
                                                "\xFF\xFE"
                                                "a\0\x0D\x01",
                                                6)
                                         << "ač";
    QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF\0a\0\r\0\n\x01\x0D", 10) << "a\r\nč";
    QTest::newRow("NULs padding the end") << QByteArray("abc").append(QByteArray(70000, '\0')) << "abc";
    // Not UTF-8, so code page 1250, every byte kept.
    const QByteArray random = RandomBytes(1 << 16, 3);
    QTest::newRow("random bytes") << random << Uni(sifry::NormalizeLineEnds(random.toStdString()));
    QTest::newRow("empty file") << QByteArray() << "";
}

void WindowFilesTest::hostileFilesOpen() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    openWindow();
    SetInput(kOldText);
    dir_->write("soubor.rtf", bytes);
    dialogs_->fileAnswer = dir_->path("soubor.rtf");
    Trigger("open-input");
    QCOMPARE(dialogs_->errors, QStringList());
    QCOMPARE(InputText(), shown);
    // The old text comes back with one undo.
    mainWindow->inputPanel()->undo();
    QCOMPARE(InputText(), kOldText);
}

void WindowFilesTest::filesTooLargeForAPanelAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("200 MB") << "200 MB"
                            << "je příliš velký (200,0 MB). Do panelu lze otevřít soubor o velikosti nejvýše 16 MB.";
    QTest::newRow("one byte over")
        << "limit + 1"
        << "je příliš velký (16,0 MB). Do panelu lze otevřít soubor o velikosti nejvýše 16 MB.";
    QTest::newRow("a device without end")
        << "/dev/zero"
        << "je příliš velký (přes 16 MB). Do panelu lze otevřít soubor o velikosti nejvýše 16 MB.";
}

void WindowFilesTest::filesTooLargeForAPanelAreRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    openWindow();
    SetInput(kOldText);
    const QString path = dir_->path("velký.txt");
    if (kind == "200 MB") Sparse(path, qint64{200} << 20);
    if (kind == "limit + 1") Sparse(path, sifry::kMaxPanelFileBytes + 1);
    if (kind == "/dev/zero") QVERIFY(QFile::link("/dev/zero", path));
    dialogs_->fileAnswer = path;
    Trigger("open-input");
    QCOMPARE(dialogs_->errors.size(), 1);
    QCOMPARE(dialogs_->errors[0],
             QStringLiteral("Soubor \"%1\" nelze otevřít: %2").arg(QDir::toNativeSeparators(path), reason));
    QCOMPARE(InputText(), kOldText);
}

void WindowFilesTest::filesThatAreNoTextAreRefused_data() {
    using namespace std::string_view_literals;
    // The literals carry NUL bytes, so their lengths come from string_view.
    const auto bytes = [](std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); };
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a Word document (a zip)") << bytes("PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0"sv);
    QTest::newRow("an old Word document") << bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0"sv);
    QTest::newRow("a PDF") << bytes("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"sv);
    QTest::newRow("UTF-16 without its mark") << bytes("a\0b\0c\0"sv);
    QTest::newRow("binary data") << bytes("\x01\x02\0\x03\0\x04\x05"sv);
}

// One box with the reason, and the panel as it was.
void WindowFilesTest::filesThatAreNoTextAreRefused() {
    QFETCH(QByteArray, bytes);
    openWindow();
    SetInput(kOldText);
    dir_->write("dopis.docx", bytes);
    dialogs_->fileAnswer = dir_->path("dopis.docx");
    Trigger("open-input");
    QCOMPARE(dialogs_->errors.size(), 1);
    QCOMPARE(dialogs_->errors[0], QStringLiteral("Soubor \"%1\" nelze otevřít: %2.")
                                      .arg(QDir::toNativeSeparators(dir_->path("dopis.docx")),
                                           QString::fromUtf8(sifry::kNotTextReason.data(),
                                                             static_cast<qsizetype>(sifry::kNotTextReason.size()))));
    QCOMPARE(InputText(), kOldText);
}

void WindowFilesTest::fileChangedBetweenDialogAndRead_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    QTest::newRow("deleted") << "delete"
                             << "soubor nebo složka neexistuje";
    QTest::newRow("replaced by a directory") << "directory"
                                             << "je to složka, ne soubor";
    QTest::newRow("its directory removed") << "remove directory"
                                           << "soubor nebo složka neexistuje";
}

void WindowFilesTest::fileChangedBetweenDialogAndRead() {
    QFETCH(QString, change);
    QFETCH(QString, reason);
    openWindow();
    SetInput(kOldText);
    QVERIFY(QDir(dir_->path()).mkdir("složka"));
    const QString path = dir_->path("složka/zpráva.txt");
    dir_->write("složka/zpráva.txt", "tajná zpráva");
    dialogs_->fileAnswer = path;
    dialogs_->afterFileChoice = [&] {
        QVERIFY(QFile::remove(path));
        if (change == "directory") QVERIFY(QDir().mkdir(path));
        if (change == "remove directory") QVERIFY(QDir(dir_->path("složka")).removeRecursively());
    };
    Trigger("open-input");
    QCOMPARE(dialogs_->openShown.size() + dialogs_->saveShown.size(), std::size_t{1});
    QCOMPARE(dialogs_->errors.size(), 1);
    QVERIFY2(dialogs_->errors[0].startsWith(
                 QStringLiteral("Soubor \"%1\" nelze otevřít: ").arg(QDir::toNativeSeparators(path))),
             qPrintable(dialogs_->errors[0]));
    QVERIFY2(dialogs_->errors[0].contains(reason), qPrintable(dialogs_->errors[0]));
    QCOMPARE(InputText(), kOldText);
}

// Saves that fail after the dialog: the directory vanishes, the name turns
// into a directory, the old file is locked. The error box names the file and
// the old file stays as it was, with nothing left beside it.
void WindowFilesTest::savesThatCannotHappen() {
    openWindow();
    SetInput(kOldText);
    QVERIFY(QDir(dir_->path()).mkdir("složka"));
    const QString inFolder = dir_->path("složka/výstup.rtf");
    dialogs_->fileAnswer = inFolder;
    dialogs_->afterFileChoice = [&] { QVERIFY(QDir(dir_->path("složka")).removeRecursively()); };
    Trigger("save-input");
    QCOMPARE(dialogs_->errors.size(), 1);
    QVERIFY2(dialogs_->errors[0].contains(QDir::toNativeSeparators(inFolder)), qPrintable(dialogs_->errors[0]));
    QVERIFY(!QFileInfo::exists(dir_->path("složka")));

    const QString becomesDirectory = dir_->path("výstup.rtf");
    dialogs_->fileAnswer = becomesDirectory;
    dialogs_->afterFileChoice = [&] { QVERIFY(QDir().mkdir(becomesDirectory)); };
    Trigger("save-output");
    QCOMPARE(dialogs_->errors.size(), 2);
    QVERIFY(QFileInfo(becomesDirectory).isDir());
    QCOMPARE(QDir(becomesDirectory).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());

    dir_->write("starý.rtf", "{\\rtf1 stary}");
    dialogs_->fileAnswer = dir_->path("starý.rtf");
    bool locked = false;
    dialogs_->afterFileChoice = [&] { locked = SetImmutable(dir_->path("starý.rtf"), true); };
    Trigger("save-input");
    if (locked) {
        SetImmutable(dir_->path("starý.rtf"), false);
        QCOMPARE(dialogs_->errors.size(), 3);
        QVERIFY2(
            dialogs_->errors[2].startsWith(
                QStringLiteral("Soubor \"%1\" nelze uložit: ").arg(QDir::toNativeSeparators(dir_->path("starý.rtf")))),
            qPrintable(dialogs_->errors[2]));
        QCOMPARE(dir_->read("starý.rtf"), QByteArray("{\\rtf1 stary}"));
    }
    QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             (QStringList{"starý.rtf", "výstup.rtf"}));
    QCOMPARE(InputText(), kOldText);
    QCOMPARE(dialogs_->messages, QStringList());
    if (!locked) QSKIP("chattr +i is not supported here; the locked file was not tried");
}

void WindowFilesTest::saveIntoAFullFileSystem() {
    const QString full = dir_->path("plný");
    QVERIFY(QDir().mkdir(full));
    const QByteArray mountPoint = QFile::encodeName(full);
    if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0) {
        QSKIP("cannot mount a small tmpfs here");
    }
    struct Unmount {
        QByteArray path;
        ~Unmount() { umount2(path.constData(), MNT_DETACH); }
    } unmount{mountPoint};

    openWindow();
    QFile old(full + "/výstup.rtf");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("{\\rtf1 stary}");
    old.close();
    // Far more than the 64 KiB the file system holds, as RTF escapes.
    SetInput(QString(100'000, QChar(0x17E)));
    dialogs_->fileAnswer = full + "/výstup.rtf";
    Trigger("save-input");
    QCOMPARE(dialogs_->errors.size(), 1);
    QVERIFY2(dialogs_->errors[0].startsWith(
                 QStringLiteral("Soubor \"%1\" nelze uložit: ").arg(QDir::toNativeSeparators(full + "/výstup.rtf"))),
             qPrintable(dialogs_->errors[0]));
    QFile check(full + "/výstup.rtf");
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("{\\rtf1 stary}"));
    QCOMPARE(QDir(full).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{"výstup.rtf"});
}

QTEST_MAIN(WindowFilesTest)
#include "window_files_test.moc"
