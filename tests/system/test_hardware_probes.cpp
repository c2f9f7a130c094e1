/*
 * Checks the code that finds out what a Mac has: input devices, displays, disk, system version,
 * preferences and built-in parts. A case sets fields on a fake platform object or serves canned
 * ioreg output, calls the real function, and compares the answer with the expected value.
 * Table-driven cases take their rows from the slot of the same name ending in _data. The threading
 * cases also pin down which thread does the work: registry queries must leave the calling thread,
 * and screen reads must land on the GUI thread. The last group combines an identity, a registry
 * answer and replaceable sensor callbacks into one presence result.
 */
#include "platform/gui_thread.h"
#include "system/hardware_probes.h"
#include "system/mac_identity.h"

#include "support/fake_mac.h"
#include "support/fake_tool_runner.h"

#include <QCoroTask>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

// Test tables store their columns by Qt meta type, so these types are declared before the first
// addColumn or QFETCH that uses them. The macro has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(QList<PlistDictionary>)
Q_DECLARE_METATYPE(BuiltInInputKinds)
Q_DECLARE_METATYPE(ExternalInputs)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<SystemVersion>)
Q_DECLARE_METATYPE(std::optional<QByteArray>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The exact arguments, in order, expected on the ioreg command line. Fake answers are registered
// under this list and recorded calls are compared with it, so it must change together with the
// query in the probes.
const QStringList hidQuery{"-a", "-r", "-c", "IOHIDDevice", "-d1"};

struct Hid {
    // A plist value instead of a bool, so that a row can also supply the flag with the wrong type,
    // such as the number 1.
    PlistValue builtIn = PlistValue(false);
    std::optional<int> page;
    std::optional<int> usage;
    QString product;
    QString transport;
};

// Turns the shorthand into a registry-style dictionary. Built-In is written in all cases; an unset
// number or an empty string leaves its key out, which is how rows test missing keys. For example,
// {yes, nullopt, 6, "", "SPI"} yields only Built-In, PrimaryUsage and Transport.
PlistDictionary device(const Hid &hid)
{
    PlistDictionary d{{"Built-In", hid.builtIn}};
    if (hid.page)
        d["PrimaryUsagePage"] = PlistValue(PlistInteger::fromSigned(*hid.page));
    if (hid.usage)
        d["PrimaryUsage"] = PlistValue(PlistInteger::fromSigned(*hid.usage));
    if (!hid.product.isEmpty())
        d["Product"] = PlistValue(hid.product);
    if (!hid.transport.isEmpty())
        d["Transport"] = PlistValue(hid.transport);
    return d;
}

const PlistValue yes = PlistValue(true);
const PlistValue no = PlistValue(false);

} // namespace

// Qt Test runs the private slots as test cases, except for init, cleanup and the _data slots,
// which it calls around them.
class HardwareProbesTest : public QObject
{
    Q_OBJECT

    FakeMacPerCase mac;

private slots:
    // Runs before each data row as well as each plain case, so fields set on the fake by one row
    // do not reach the next.
    void init() { mac.install(); }
    void cleanup() { mac.uninstall(); }

    // --- HID devices ---

    void builtInInputKinds_data()
    {
        QTest::addColumn<QList<PlistDictionary>>("devices");
        QTest::addColumn<BuiltInInputKinds>("kinds");
        // The last two numbers before the names are usage page and usage: 1 and 6 for a keyboard,
        // 1 and 2 for a mouse. Later rows use the same pairs, and 13 and 5 for a touch pad,
        // without naming them.
        const Hid usbKeyboard{no, 1, 6, "Keyboard", "USB"};
        const Hid usbMouse{no, 1, 2, "Mouse", "USB"};
        QTest::newRow("no device") << QList<PlistDictionary>{} << BuiltInInputKinds{};
        QTest::newRow("only external devices")
            << QList<PlistDictionary>{device(usbKeyboard), device(usbMouse)} << BuiltInInputKinds{};
        // Usage 6 alone does not make a keyboard; the page has to be there too.
        QTest::newRow("built-in without a page")
            << QList<PlistDictionary>{device({yes, std::nullopt, 6, "", "SPI"})} << BuiltInInputKinds{false, false, false};
        // Only a plist boolean counts as the flag. The page and usage here are those of a
        // keyboard, so the flag's type is the sole reason for the empty result.
        QTest::newRow("built-in flag as a number is not built in")
            << QList<PlistDictionary>{device({PlistValue(PlistInteger::fromSigned(1)), 1, 6, "", ""})}
            << BuiltInInputKinds{};
        // Two separate devices add up to one result: the first supplies the keyboard flag, the
        // second the trackpad flag.
        QTest::newRow("keyboard and digitizer")
            << QList<PlistDictionary>{device({yes, 1, 6, "", "FIFO"}), device({yes, 13, 5, "", "FIFO"})}
            << BuiltInInputKinds{true, true, false};
        // A built-in trackpad may report itself as a mouse, so its product name decides. The word
        // "Keyboard" in that same name must not set the keyboard flag.
        QTest::newRow("mouse named trackpad in any case")
            << QList<PlistDictionary>{device({yes, 1, 2, "Apple Internal Keyboard / TRACKPAD", "SPI"})}
            << BuiltInInputKinds{false, true, false};
        QTest::newRow("mouse without that word")
            << QList<PlistDictionary>{device({yes, 1, 2, "Apple Internal Mouse", "SPI"})}
            << BuiltInInputKinds{false, false, false};
        QTest::newRow("empty dictionary") << QList<PlistDictionary>{PlistDictionary{}} << BuiltInInputKinds{};
    }

    void builtInInputKinds()
    {
        QFETCH(QList<PlistDictionary>, devices);
        QFETCH(BuiltInInputKinds, kinds);
        // The leading :: is needed because this slot hides the free function of the same name; the
        // same goes for the other cases written this way.
        QCOMPARE(::builtInInputKinds(devices), kinds);
    }

    void externalInputKinds_data()
    {
        QTest::addColumn<QList<PlistDictionary>>("devices");
        QTest::addColumn<ExternalInputs>("inputs");
        QTest::newRow("Bluetooth keyboard")
            << QList<PlistDictionary>{device({no, 1, 6, "", "Bluetooth Low Energy"})} << ExternalInputs{true, false};
        // The Built-In flag wins over the transport: the same Bluetooth keyboard is no longer
        // external.
        QTest::newRow("the same, built in")
            << QList<PlistDictionary>{device({yes, 1, 6, "", "Bluetooth Low Energy"})} << ExternalInputs{};
        // Not being built in is not enough either; the transport must also be one that external
        // devices use.
        QTest::newRow("another transport")
            << QList<PlistDictionary>{device({no, 1, 6, "", "SPI"})} << ExternalInputs{};
        // Unlike the product name test for trackpads, this comparison respects case.
        QTest::newRow("transport is case-sensitive")
            << QList<PlistDictionary>{device({no, 1, 6, "", "bluetooth"})} << ExternalInputs{};
        QTest::newRow("no transport") << QList<PlistDictionary>{device({no, 1, 6, "", ""})} << ExternalInputs{};
        QTest::newRow("USB mouse and touch pad")
            << QList<PlistDictionary>{device({no, 1, 2, "", "USB"}), device({no, 13, 5, "", "USB"})}
            << ExternalInputs{false, true};
        QTest::newRow("no usage") << QList<PlistDictionary>{device({no, 1, std::nullopt, "", "USB"})} << ExternalInputs{};
    }

    void externalInputKinds()
    {
        QFETCH(QList<PlistDictionary>, devices);
        QFETCH(ExternalInputs, inputs);
        QCOMPARE(::externalInputKinds(devices), inputs);
    }

    void externalInputsRunsTheRegistryQueryOffTheCallingThread()
    {
        FakeToolRunner tools;
        tools.serveFixture("/usr/sbin/ioreg", hidQuery, "ioreg/IOHIDDevice-intel-laptop.plist");
        // Atomic because the runner writes it on another thread while this one may be running its
        // event loop.
        std::atomic<QThread *> toolThread = nullptr;
        // Wraps the fake runner to note the thread it is called on, then passes the call through
        // unchanged. Capturing toolThread by reference is fine because waitFor returns only after
        // the task has ended.
        CommandRunner runner = [&toolThread, inner = tools.runner()](const QString &path, const QStringList &args,
                                                                     std::optional<std::chrono::milliseconds> limit,
                                                                     std::stop_token stop) {
            toolThread = QThread::currentThread();
            return inner(path, args, limit, stop);
        };
        const ExternalInputs inputs = QCoro::waitFor(externalInputs(runner));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(inputs, (ExternalInputs{false, true})); // the Magic Mouse
        // The null check proves that the runner was called at all. The pointer is only compared,
        // never followed, since its thread may be gone by now.
        QVERIFY(toolThread.load() && toolThread.load() != QThread::currentThread());
        QCOMPARE(tools.calls(), (QList<FakeToolRunner::Call>{
                                    {"/usr/sbin/ioreg", hidQuery, std::chrono::milliseconds(30000)}}));
    }

    void externalInputsWithoutToolSeesNothing()
    {
        FakeToolRunner tools;
        // No output is registered, so the query fails; that must give the default result and not
        // an error.
        QCOMPARE(QCoro::waitFor(externalInputs(tools.runner())), ExternalInputs{});
    }

    // --- displays ---

    void refreshRate_data()
    {
        QTest::addColumn<int>("screenFPS");
        QTest::addColumn<QList<double>>("modes"); // empty: the modes cannot be copied
        QTest::addColumn<std::optional<int>>("rate");
        QTest::newRow("the screen answers") << 120 << QList<double>{} << std::optional<int>(120);
        // The highest mode is neither first nor last in the list, so picking by position would
        // fail: 59.94 rounds to 60.
        QTest::newRow("screen says 0: highest mode, rounded") << 0 << QList<double>{50, 59.94, 48} << std::optional<int>(60);
        // Truncation would give 47.
        QTest::newRow("half rounds away from zero") << 0 << QList<double>{47.5} << std::optional<int>(48);
        QTest::newRow("screen says 0, no modes") << 0 << QList<double>{} << std::optional<int>();
        // A highest rate of 0 means unknown, so the answer is empty and not 0.
        QTest::newRow("modes of 0 Hz") << 0 << QList<double>{0, 0} << std::optional<int>();
    }

    void refreshRate()
    {
        QFETCH(int, screenFPS);
        QFETCH(QList<double>, modes);
        QFETCH(std::optional<int>, rate);
        // The built-in display, 7, comes last. The first entry has no display ID and the highest
        // rate, so code that takes the first or fastest screen would answer 240.
        mac->screens = {{std::nullopt, 240, QRect()}, {5, 75, QRect()}, {7, screenFPS, QRect()}};
        mac->onlineDisplays = std::vector<std::uint32_t>{5, 7};
        mac->builtInDisplays = {7};
        if (!modes.isEmpty())
            mac->displayModes.insert(7, std::vector<double>(modes.cbegin(), modes.cend()));
        // The screen's own figure is passed on as it is, even 0; only builtInMaxRefreshRate treats
        // 0 as a reason to look at the modes.
        QCOMPARE(builtInScreenMaxFPS(), std::optional<int>(screenFPS));
        QCOMPARE(builtInMaxRefreshRate(), rate);
    }

    void refreshRateFromAnotherThreadReadsScreensOnTheGuiThread()
    {
        mac->screens = {{3, 120, QRect()}};
        mac->onlineDisplays = std::vector<std::uint32_t>{3};
        mac->builtInDisplays = {3};
        // Not atomic: the worker writes it before it ends, and it is read here only after join.
        std::optional<int> rate;
        std::atomic<bool> done = false;
        std::thread worker([&rate, &done] {
            rate = builtInMaxRefreshRate();
            done = true;
        });
        // Must come before join. Joining first would block the very event loop that the worker is
        // waiting for.
        QTRY_VERIFY(done.load()); // the GUI thread's event loop serves the hop
        worker.join();
        QCOMPARE(rate, std::optional<int>(120));
    }

    // A worker that asks the GUI thread while the GUI thread waits for that
    // worker gets no answer after the limit instead of waiting forever, and
    // the question it gave up on is never run.
    void guiThreadQuestionsFromAWorkerNeverDeadlock()
    {
        // Shared ownership keeps the counter alive for a queued question that outlasts the call
        // which gave up on it.
        auto asked = std::make_shared<std::atomic<int>>(0);
        // Starts with a value, so that the empty result below can only come from the call. It is
        // also the number the question would return if it ran once.
        std::optional<int> answer = 1;
        std::thread worker([&answer, asked] {
            answer = callOnGuiThread([asked] { return ++*asked; }, std::chrono::milliseconds(50));
        });
        worker.join(); // the GUI thread blocks here, its event loop idle
        QCOMPARE(answer, std::nullopt);
        // Gives a question still waiting in the queue its chance to run; the count must stay 0
        // even then.
        QCoreApplication::processEvents();
        QCOMPARE(asked->load(), 0);

        // With the event loop running, the same question is answered there.
        std::atomic<bool> done = false;
        QThread *answeredOn = nullptr;
        std::thread second([&] {
            // An unanswered call becomes null, which then fails the comparison with the current
            // thread.
            answeredOn = callOnGuiThread([] { return QThread::currentThread(); }).value_or(nullptr);
            done = true;
        });
        QTRY_VERIFY(done.load());
        second.join();
        QCOMPARE(answeredOn, QThread::currentThread());
    }

    // The thread rules are checked where the tests run with assertions on (the
    // sanitizer build): a breach ends the process instead of blocking the GUI
    // thread for 30 s or reading the screens off it. Each breach runs in a
    // child process of this test program.
    void threadRulesAreChecked_data()
    {
        QTest::addColumn<QString>("breach");
        QTest::newRow("registry query on the GUI thread") << "registry";
        QTest::newRow("screen list off the GUI thread") << "screens";
    }

    void threadRulesAreChecked()
    {
#ifdef QT_NO_DEBUG
        // Q_ASSERT does nothing in such a build, so the child would not crash. QSKIP also leaves
        // the slot, so nothing below runs.
        QSKIP("assertions are compiled out of this build");
#endif
        QFETCH(QString, breach);
        QProcess child;
        // Starts from the parent's environment so that the child still finds its libraries and
        // settings.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELMYR_BREAK_THREAD_RULE"), breach);
        child.setProcessEnvironment(environment);
        // The assertion message goes to standard error, while readAll reads standard output by
        // default; merging puts the message in the text checked below.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Naming the slot limits the child to that one case. Without it the child would run the
        // whole program, including this case, and start children of its own.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("breakThreadRule")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        // A failed test still exits normally, with a non-zero code, so the QFAIL in the child
        // cannot pass for a crash.
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, output.constData());
        // Tells a failed assertion from a crash of another kind.
        QVERIFY2(output.contains("ASSERT"), output.constData());
    }

    // Run only as the child of threadRulesAreChecked.
    void breakThreadRule()
    {
        const QByteArray breach = qgetenv("VELMYR_BREAK_THREAD_RULE");
        if (breach.isEmpty())
            QSKIP("run by threadRulesAreChecked");
        // Any other non-empty value, such as "screens", takes the second branch.
        if (breach == "registry") {
            readExternalInputs(FakeToolRunner().runner());
        } else {
            std::thread worker([] { builtInScreenMaxFPS(); });
            worker.join();
        }
        // Reached only if the forbidden call returned. The process then exits normally and the
        // parent's crash check fails.
        QFAIL("the breach went unnoticed");
    }

    void noBuiltInDisplay()
    {
        // Display 4 has both a screen rate and a mode, but is not listed as built in, so neither
        // may be used.
        mac->screens = {{4, 60, QRect()}};
        mac->onlineDisplays = std::vector<std::uint32_t>{4};
        mac->displayModes.insert(4, {60});
        QVERIFY(!builtInScreenMaxFPS());
        QVERIFY(!builtInMaxRefreshRate());
        QVERIFY(!hasOnlineBuiltInDisplay());
        QCOMPARE(onlineDisplayIDs(), std::vector<std::uint32_t>{4});
        mac->onlineDisplays.reset(); // the display list cannot be read
        QVERIFY(onlineDisplayIDs().empty());
    }

    // --- volume, version, sysctl, preferences ---

    void diskCapacityOfTheStartupVolume()
    {
        QCOMPARE(diskCapacity(), VolumeCapacity{});
        // The second figure stays unset and must come back unset, not as 0.
        mac->volume = VolumeCapacity{494384795648, std::nullopt};
        QCOMPARE(diskCapacity(), (VolumeCapacity{494384795648, std::nullopt}));
    }

    void macOSVersionString_data()
    {
        QTest::addColumn<std::optional<SystemVersion>>("version");
        QTest::addColumn<QString>("text");
        // A patch number of 0 is dropped, while a 0 as minor version stays: 14.0.0 becomes "14.0",
        // but 14.0.1 is kept in full.
        QTest::newRow("14.0.0") << std::optional(SystemVersion{14, 0, 0}) << "14.0";
        QTest::newRow("14.0.1") << std::optional(SystemVersion{14, 0, 1}) << "14.0.1";
        QTest::newRow("13.6.7") << std::optional(SystemVersion{13, 6, 7}) << "13.6.7";
        QTest::newRow("not macOS") << std::optional<SystemVersion>() << "";
    }

    void macOSVersionString()
    {
        QFETCH(std::optional<SystemVersion>, version);
        QFETCH(QString, text);
        mac->version = version;
        QCOMPARE(::macOSVersionString(), text);
    }

    void sysctlString_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("bytes");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::newRow("missing") << std::optional<QByteArray>() << std::optional<QString>();
        // The length is given because the constructor would otherwise stop at the zero byte: 14
        // characters and the terminator make 15.
        QTest::newRow("model") << std::optional(QByteArray("MacBookPro18,3\0", 15)) << std::optional<QString>("MacBookPro18,3");
        QTest::newRow("bytes after the zero byte") << std::optional(QByteArray("23F79\0junk", 10)) << std::optional<QString>("23F79");
        QTest::newRow("no zero byte") << std::optional(QByteArray("23F79")) << std::optional<QString>("23F79");
        // The literal is split because a hex escape takes in all the hex digits that follow, and b
        // is one.
        QTest::newRow("invalid UTF-8") << std::optional(QByteArray("a\xff" "b\0", 4))
                                       << std::optional<QString>(QString("a") + QChar(0xFFFD) + "b");
        // The three bytes begin a four-byte character whose last byte is absent. They give one
        // replacement character together, not one each, and the B after them survives.
        QTest::newRow("cut multi-byte sequence: one replacement")
            << std::optional(QByteArray("\xF0\x9F\x98" "B\0", 5))
            << std::optional<QString>(QString(QChar(0xFFFD)) + "B");
        // Present but empty: the result is an empty string, unlike the missing entry in the first
        // row.
        QTest::newRow("only a zero byte") << std::optional(QByteArray("\0", 1)) << std::optional<QString>("");
    }

    void sysctlString()
    {
        QFETCH(std::optional<QByteArray>, bytes);
        QFETCH(std::optional<QString>, text);
        if (bytes)
            mac->sysctlBytes.insert("kern.osversion", *bytes);
        QCOMPARE(::sysctlString("kern.osversion"), text);
    }

    void preferenceFlags_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        // QVariant would convert both this number and the text in the next row to true, so the
        // rows show that no conversion is applied.
        QTest::newRow("the number 1") << QVariant(1) << false;
        QTest::newRow("text") << QVariant(QString("YES")) << false;
        QTest::newRow("unset") << QVariant() << false;
    }

    void preferenceFlags()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, enabled);
        mac->preferenceValues.insert({"com.apple.universalaccess", "stereoAsMono"}, value);
        mac->preferenceValues.insert({"com.apple.AppleMultitouchTrackpad", "Clicking"}, value);
        QCOMPARE(stereoAsMonoEnabled(), enabled);
        QCOMPARE(tapToClickEnabled(), enabled);
        // Each reads its own domain.
        mac->preferenceValues.remove({"com.apple.universalaccess", "stereoAsMono"});
        // Only one of the two entries was removed, so a function reading the other's domain would
        // show up here.
        QVERIFY(!stereoAsMonoEnabled());
        QCOMPARE(tapToClickEnabled(), enabled);
    }

    // --- hardware presence ---

    void presenceOfAKnownLaptopWithoutRegistryOutput()
    {
        int touchIDQuestions = 0;
        PresenceProbes probes = fixedProbes(touchIDQuestions);
        MacIdentity identity;
        identity.modelIdentifier = "MacBookPro18,3";
        const HardwarePresence presence = probeHardwarePresence(true, identity, probes);
        // The registry gives nothing in this case, so the parts have to follow from the model
        // identifier.
        QVERIFY(presence.keyboard && presence.trackpad && presence.forceTouch && presence.touchID);
        QVERIFY(presence.speakers && presence.battery);
        // The stubbed sensor would also say yes, so only the count shows that Touch ID was settled
        // without asking it.
        QCOMPARE(touchIDQuestions, 0);
    }

    void presenceOfAnIMacNotInTheTable()
    {
        int touchIDQuestions = 0;
        PresenceProbes probes = fixedProbes(touchIDQuestions);
        MacIdentity identity;
        // With no table entry for this identifier, the model name has to decide. It grants
        // speakers, but no keyboard or trackpad.
        identity.modelIdentifier = "iMac99,1";
        identity.modelName = "iMac";
        const HardwarePresence presence = probeHardwarePresence(false, identity, probes);
        QVERIFY(presence.speakers);
        QVERIFY(!presence.keyboard && !presence.trackpad && !presence.touchID && !presence.forceTouch);
        QVERIFY(!presence.battery);
        QCOMPARE(touchIDQuestions, 0);
    }

    void presenceOfAnUnknownLaptopAsksTheSensors_data()
    {
        QTest::addColumn<bool>("arm64");
        QTest::addColumn<bool>("touchID");
        QTest::addColumn<std::optional<bool>>("camera");
        QTest::newRow("arm64 with Touch ID, unknown camera") << true << true << std::optional<bool>();
        QTest::newRow("x86_64 without Touch ID, no camera") << false << false << std::optional<bool>(false);
    }

    void presenceOfAnUnknownLaptopAsksTheSensors()
    {
        QFETCH(bool, arm64);
        QFETCH(bool, touchID);
        QFETCH(std::optional<bool>, camera);
        int touchIDQuestions = 0;
        PresenceProbes probes = fixedProbes(touchIDQuestions);
        // Replaces the counting stub from fixedProbes, so it has to keep the count itself.
        probes.touchIDSensor = [&touchIDQuestions, touchID] { ++touchIDQuestions; return touchID; };
        probes.arm64 = [arm64] { return arm64; };
        probes.builtInCamera = [camera] { return camera; };
        MacIdentity identity;
        // Only the name is set; with no identifier to look up, Touch ID and Force Touch are left
        // to the probes.
        identity.modelName = "MacBook Air";
        const HardwarePresence presence = probeHardwarePresence(true, identity, probes);
        QCOMPARE(presence.touchID, touchID);
        QCOMPARE(touchIDQuestions, 1);
        QCOMPARE(presence.forceTouch, arm64);
        // A camera probe without an answer counts as a camera being present; only a definite false
        // removes it.
        QCOMPARE(presence.camera, camera.value_or(true));
        QVERIFY(presence.keyboard && presence.trackpad && presence.speakers);
    }

    void presenceUsesTheRegistryAndTheSensors()
    {
        int touchIDQuestions = 0;
        PresenceProbes probes = fixedProbes(touchIDQuestions);
        FakeToolRunner tools;
        // Only the lid sensor is seen built in: the keyboard and trackpad are missing.
        tools.serve("/usr/sbin/ioreg", hidQuery, QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><dict>
<key>Built-In</key><true/><key>PrimaryUsage</key><integer>138</integer>
<key>PrimaryUsagePage</key><integer>32</integer><key>Transport</key><string>FIFO</string>
</dict></array></plist>)"));
        probes.runner = tools.runner();
        probes.builtInDisplay = [] { return true; };
        probes.builtInMicrophone = [] { return true; };
        probes.ambientLightSensor = [] { return true; };
        probes.lidAngleSensor = [] { return true; };
        MacIdentity identity;
        identity.modelIdentifier = "MacBookPro18,3";
        // This model gets a keyboard, trackpad and Force Touch when the registry is silent, as
        // tested above. Here the registry did answer, and its list wins. The battery is absent
        // because the first argument is false, whatever the model says.
        const HardwarePresence presence = probeHardwarePresence(false, identity, probes);
        // battery, display, Touch ID, keyboard, trackpad, Force Touch, camera, speakers, microphone, light, lid
        QCOMPARE(presence, (HardwarePresence{false, true, true, false, false, false, false, true, true, true, true}));
        // One query must serve the whole probe; a second call would add a line here.
        QCOMPARE(tools.callLines(), QStringList{"/usr/sbin/ioreg -a -r -c IOHIDDevice -d1"});
    }

    // A camera or microphone probe that cannot tell (the device lists went
    // unanswered) never takes the part off the capability list.
    void probesThatCannotTellCountAsPresent()
    {
        // Reset means that the list could not be read, which differs from an empty list, where the
        // device is known to be absent.
        mac->audioDevices.reset();
        mac->camerasUnanswered = true;
        // The callbacks keep their defaults, which read the fake platform; only the runner is
        // replaced, so that no real ioreg starts.
        PresenceProbes probes;
        probes.runner = FakeToolRunner().runner();
        const HardwarePresence presence = probeHardwarePresence(false, MacIdentity{}, probes);
        QVERIFY(presence.camera);
        QVERIFY(presence.microphone);
    }

    void defaultProbesAskThePlatform()
    {
        mac->onlineDisplays = std::vector<std::uint32_t>{1};
        mac->builtInDisplays = {1};
        mac->audioDevices = std::vector{fake_audio::builtInMicrophone(9)};
        mac->ambientLightOutputs = std::vector<std::uint64_t>{10, 12};
        // The first two values are the page and usage of the lid sensor in the registry text
        // above, 32 and 138, here in hex.
        mac->hidDevices = {{0x20, 0x8A, true, QByteArray::fromHex("015a00")}};
        // The answer is a refusal, yet touchID is expected to be true below: with this code the
        // sensor exists even though it cannot be used.
        mac->biometryAnswer = {false, -7};
        PresenceProbes probes;
        probes.runner = FakeToolRunner().runner();
        MacIdentity identity;
        identity.modelName = "MacBook Pro";
        const HardwarePresence presence = probeHardwarePresence(true, identity, probes);
        QVERIFY(presence.builtInDisplay && presence.microphone && presence.ambientLight && presence.lidSensor);
        QVERIFY(presence.touchID);
        QVERIFY(!presence.camera); // no camera at all
        // Devices opened to read the lid sensor must all be closed again.
        QCOMPARE(mac->openHIDDevices(), 0);
        QCOMPARE(mac->biometryQuestions(), 1);
    }

private:
    // Kept out of the private slots so that Qt Test does not run it as a case. The Touch ID
    // callback holds a reference to the caller's counter, which must therefore outlive the
    // returned probes. Touch ID and arm64 answer yes and the other sensors no, so a case replaces
    // only the answers it is about.
    static PresenceProbes fixedProbes(int &touchIDQuestions)
    {
        PresenceProbes probes;
        probes.runner = FakeToolRunner().runner(); // the registry gives nothing
        probes.builtInDisplay = [] { return false; };
        probes.touchIDSensor = [&touchIDQuestions] { ++touchIDQuestions; return true; };
        // A definite no, as opposed to an empty optional, which would count as present.
        probes.builtInCamera = [] { return std::optional<bool>(false); };
        probes.builtInMicrophone = [] { return false; };
        probes.ambientLightSensor = [] { return false; };
        probes.lidAngleSensor = [] { return false; };
        probes.arm64 = [] { return true; };
        return probes;
    }
};

// Creates a QCoreApplication without any windowing; the main thread running these cases acts as
// the GUI thread. The .moc include below is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(HardwareProbesTest)
#include "test_hardware_probes.moc"
