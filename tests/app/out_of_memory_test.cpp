// Running out of memory in the window: a command, a panel tool or a file that
// cannot get the memory it needs ends with a Czech message box, and both
// panels keep their text. The failure is real: this program's operator new
// refuses any single request above a limit the test sets, so the commands
// fail where they really allocate, without the test taking gigabytes.
#include <atomic>
#include <cstdlib>
#include <new>

#include <QAction>
#include <QTest>

#include "app/main_window.h"
#include "app/out_of_memory.h"
#include "app/text_panel.h"
#include "support/window_fixture.h"

namespace {

std::atomic<std::size_t> gLargestAllocation{0};  // 0: no limit

void* Allocate(std::size_t size) {
    const std::size_t limit = gLargestAllocation.load(std::memory_order_relaxed);
    if (limit != 0 && size > limit) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

// Allocations above `bytes` fail while it lives.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes) { gLargestAllocation = bytes; }
    ~AllocationLimit() { gLargestAllocation = 0; }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

constexpr std::size_t kLimit = std::size_t{4} << 20;

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

class OutOfMemoryTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cipherCommand();
    void panelTools_data();
    void panelTools();
    void openingAFile();
    void savingAFile();
};

void OutOfMemoryTest::init() {
    WindowTestCase::init();
    openWindow();
}

void OutOfMemoryTest::cleanup() { WindowTestCase::cleanup(); }

// As found with a big text and a big count: 200 kB padded with 100 random
// letters per character wants 20 MB at once.
void OutOfMemoryTest::cipherCommand() {
    const QString input = QString(200'000, QChar('a'));
    SetInput(input);
    mainWindow->outputPanel()->SetText(Cp("předchozí výstup"));
    answerer().expect(PressOk("100"));
    {
        const AllocationLimit limit(kLimit);
        TriggerMenuItem("cipher-pad");
    }
    QCOMPARE(dialogs_->errors, QStringList{sifry::OutOfMemoryMessage()});
    QVERIFY(InputText() == input);
    QCOMPARE(OutputText(), QStringLiteral("předchozí výstup"));

    // The window goes on working.
    SetInput("Ahoj");
    answerer().expect(PressOk("1"));
    TriggerMenuItem("cipher-shift");
    QCOMPARE(OutputText(), QStringLiteral("BIPK"));
    QCOMPARE(dialogs_->errors.size(), 1);
}

void OutOfMemoryTest::panelTools_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("upper case, input") << "tool-input-upper";
    QTest::newRow("fold, output") << "tool-output-fold";
    QTest::newRow("output to input") << "tool-output-move-to-input";
}

void OutOfMemoryTest::panelTools() {
    QFETCH(QString, button);
    const QString big = QString(6'000'000, QChar('x'));
    SetInput(button == "tool-input-upper" ? big : QStringLiteral("vstup"));
    mainWindow->outputPanel()->SetText(Cp(button == "tool-input-upper" ? QStringLiteral("výstup") : big));
    const QString input = InputText(), output = OutputText();
    {
        const AllocationLimit limit(kLimit);
        ClickToolButton(button);
    }
    QCOMPARE(dialogs_->errors, QStringList{sifry::OutOfMemoryMessage()});
    QVERIFY(InputText() == input);
    QVERIFY(OutputText() == output);
}

void OutOfMemoryTest::openingAFile() {
    dir_->write("velký.txt", QByteArray(8'000'000, 'z'));
    SetInput("můj text");
    mainWindow->outputPanel()->SetText(Cp("výstup"));
    dialogs_->openAnswers.push_back(dir_->path("velký.txt"));
    {
        const AllocationLimit limit(kLimit);
        mainWindow->findChild<QAction*>("open-input")->trigger();
    }
    QCOMPARE(dialogs_->errors, QStringList{sifry::OutOfMemoryMessage()});
    QCOMPARE(InputText(), QStringLiteral("můj text"));
    QCOMPARE(OutputText(), QStringLiteral("výstup"));
}

void OutOfMemoryTest::savingAFile() {
    SetInput(QString(3'000'000, QChar(0x17E)));  // each "ž" an RTF escape: a bigger file
    dialogs_->saveAnswers.push_back(dir_->path("text.rtf"));
    {
        const AllocationLimit limit(kLimit);
        mainWindow->findChild<QAction*>("save-input")->trigger();
    }
    QCOMPARE(dialogs_->errors, QStringList{sifry::OutOfMemoryMessage()});
    QVERIFY(!QFile::exists(dir_->path("text.rtf")));
    QCOMPARE(InputText().size(), 3'000'000);
}

QTEST_MAIN(OutOfMemoryTest)
#include "out_of_memory_test.moc"
