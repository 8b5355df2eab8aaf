// Start-up with a "setup.dat" that is not what the program wrote: garbage,
// far too long, a directory, a pipe, a device. The window must come up every
// time, with the defaults or with what the first 20 bytes say.
#include <QCheckBox>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "app/count_field.h"
#include "app/main_window.h"
#include "app/parameter_dialog.h"
#include "app/settings_record.h"
#include "app/text_panel.h"
#include "support/window_fixture.h"

namespace {

QByteArray RandomBytes(int size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

QByteArray Record(std::uint32_t inputColor, std::uint32_t outputColor, std::uint8_t count, bool skipBlanks) {
    SettingsRecord setup;
    setup.inputColor = inputColor;
    setup.outputColor = outputColor;
    setup.count = count;
    setup.skipBlanks = skipBlanks;
    const SettingsBytes bytes = EncodeSettings(setup);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

class WindowStartupTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void oddSettingsFiles_data();
    void oddSettingsFiles();
};

void WindowStartupTest::oddSettingsFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<quint32>("inputColor");
    QTest::addColumn<quint32>("outputColor");

    const QByteArray garbage = RandomBytes(20, 7);
    const auto le32 = [&garbage](int at) {
        return quint32(quint8(garbage[at])) | quint32(quint8(garbage[at + 1])) << 8 |
               quint32(quint8(garbage[at + 2])) << 16 | quint32(quint8(garbage[at + 3])) << 24;
    };
    const QString garbageCount = QString::number(std::clamp(int(quint8(garbage[16])), 1, 100));
    QTest::newRow("20 random bytes") << "file" << garbage << garbageCount << (garbage[17] != 0) << le32(4) << le32(12);
    QTest::newRow("a record and a megabyte after it")
        << "file" << Record(0x0000FF, 0xFF0000, 9, false) + RandomBytes(1 << 20, 8) << "9" << false << quint32(0x0000FF)
        << quint32(0xFF0000);
    QTest::newRow("a megabyte of FF") << "file" << QByteArray(1 << 20, '\xFF') << "100" << true << quint32(0xFFFFFFFF)
                                      << quint32(0xFFFFFFFF);
    QTest::newRow("unknown system colours") << "file" << Record(0x800000FF, 0x01000003, 50, true) << "50" << true
                                            << quint32(0x800000FF) << quint32(0x01000003);
    QTest::newRow("a directory") << "directory" << QByteArray() << "1" << true << kSystemWindowColor
                                 << kSystemWindowColor;
    QTest::newRow("a pipe") << "fifo" << QByteArray() << "1" << true << kSystemWindowColor << kSystemWindowColor;
    QTest::newRow("a link to /dev/zero") << "link:/dev/zero" << QByteArray() << "1" << true << kSystemWindowColor
                                         << kSystemWindowColor;
    QTest::newRow("a link to nowhere") << "link:nowhere/setup.dat" << QByteArray() << "1" << true << kSystemWindowColor
                                       << kSystemWindowColor;
}

void WindowStartupTest::oddSettingsFiles() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, count);
    QFETCH(bool, checked);
    QFETCH(quint32, inputColor);
    QFETCH(quint32, outputColor);

    const QByteArray path = QFile::encodeName(dir_->path("setup.dat"));
    if (kind == "file") dir_->write("setup.dat", bytes);
    if (kind == "directory") QVERIFY(mkdir(path.constData(), 0755) == 0);
    if (kind == "fifo") QVERIFY(mkfifo(path.constData(), 0644) == 0);
    if (kind.startsWith("link:")) QVERIFY(symlink(kind.mid(5).toUtf8().constData(), path.constData()) == 0);

    // A start-up that waits for ever ends the test here instead of hanging it.
    alarm(30);
    openWindow();
    alarm(0);

    QVERIFY(mainWindow->isVisible());
    QCOMPARE(parameterDialog->countField->text(), count);
    QCOMPARE(parameterDialog->skipBlanksBox->isChecked(), checked);
    QCOMPARE(mainWindow->inputPanel()->ColorValue(), inputColor);
    QCOMPARE(mainWindow->outputPanel()->ColorValue(), outputColor);
    for (TextPanel* panel : {mainWindow->inputPanel(), mainWindow->outputPanel()}) {
        QVERIFY(panel->palette().color(QPalette::Base).isValid());
    }
    QVERIFY(dialogs_->errors.isEmpty());
    QVERIFY(dialogs_->messages.isEmpty());
}

QTEST_MAIN(WindowStartupTest)
#include "window_startup_test.moc"
