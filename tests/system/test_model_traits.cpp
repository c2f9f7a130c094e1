#include "system/expected_parts.h"
#include "system/mac_model_traits.h"

#include <QTest>

#include <thread>
#include <vector>

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(MacFamily)

namespace {

// "L C A flags" in the notation of the model table: laptop yes/no, USB-C count
// ("-" when the table has none), USB-A count, then the true flags.
QString describe(const MacModelTraits &t)
{
    QStringList words{t.laptop ? "yes" : "no", t.usbC ? QString::number(*t.usbC) : "-", QString::number(t.usbA)};
    const std::pair<bool, const char *> flags[] = {
        {t.hdmi, "hdmi"}, {t.sdCard, "sdCard"}, {t.touchBar, "touchBar"}, {t.touchID, "touchID"},
        {t.forceTouch, "forceTouch"}, {t.allInOne, "allInOne"},
    };
    for (const auto &[on, name] : flags) {
        if (on)
            words << name;
    }
    return words.join(' ');
}

QString codesText(const QSet<QString> &codes)
{
    QStringList list(codes.cbegin(), codes.cend());
    list.sort();
    return list.join(' ');
}

} // namespace

class ModelTraitsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { ExpectedParts::setCurrent(ExpectedParts{}); }

    // One identifier of every group of the table, the first and last of the
    // long groups, and the identifiers that look alike across groups.
    void lookupAnswersTheRowOfTheIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("traits");
        const std::pair<const char *, const char *> rows[] = {
            {"MacBook9,1", "yes 1 0 forceTouch"},
            {"MacBook10,1", "yes 1 0 forceTouch"},
            {"MacBookAir7,1", "yes 0 2"},
            {"MacBookAir7,2", "yes 0 2 sdCard"},
            {"MacBookAir8,1", "yes 2 0 touchID forceTouch"},
            {"Mac16,13", "yes 2 0 touchID forceTouch"},
            {"MacBookPro11,4", "yes 0 2 hdmi sdCard forceTouch"},
            {"MacBookPro12,1", "yes 0 2 hdmi sdCard forceTouch"},
            {"MacBookPro13,1", "yes 2 0 forceTouch"},
            {"MacBookPro14,1", "yes 2 0 forceTouch"},
            {"MacBookPro13,2", "yes 4 0 touchBar touchID forceTouch"},
            {"MacBookPro16,4", "yes 4 0 touchBar touchID forceTouch"},
            {"MacBookPro15,4", "yes 2 0 touchBar touchID forceTouch"},
            {"Mac14,7", "yes 2 0 touchBar touchID forceTouch"},
            {"MacBookPro18,3", "yes 3 0 hdmi sdCard touchID forceTouch"},
            {"Mac16,8", "yes 3 0 hdmi sdCard touchID forceTouch"},
            {"Mac15,3", "yes 2 0 hdmi sdCard touchID forceTouch"},
            {"Macmini8,1", "no 4 2 hdmi"},
            {"Mac14,12", "no 4 2 hdmi"},
            {"Macmini9,1", "no 2 2 hdmi"},
            {"Mac14,3", "no 2 2 hdmi"},
            {"Mac16,10", "no 5 0 hdmi"},
            {"Mac13,1", "no 6 2 hdmi sdCard"},
            {"Mac16,9", "no 6 2 hdmi sdCard"},
            {"iMac18,1", "no 2 4 sdCard allInOne"},
            {"iMac20,2", "no 2 4 sdCard allInOne"},
            {"iMacPro1,1", "no 4 4 sdCard allInOne"},
            {"iMac21,1", "no 4 0 allInOne"},
            {"iMac21,2", "no 2 0 allInOne"},
            {"Mac15,4", "no - 0 allInOne"},
            {"Mac16,3", "no - 0 allInOne"},
        };
        for (const auto &[identifier, traits] : rows)
            QTest::newRow(identifier) << QString(identifier) << QString(traits);
    }

    void lookupAnswersTheRowOfTheIdentifier()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, traits);
        const auto found = MacModelTraits::lookup(identifier);
        QVERIFY(found);
        QCOMPARE(describe(*found), traits);
    }

    void lookupIsExact_data()
    {
        QTest::addColumn<std::optional<QString>>("identifier");
        QTest::newRow("absent") << std::optional<QString>();
        QTest::newRow("lower case") << std::optional<QString>("macbookpro18,3");
        QTest::newRow("leading blank") << std::optional<QString>(" MacBookPro18,3");
        QTest::newRow("trailing zero byte") << std::optional<QString>(QString("MacBookPro18,3") + QChar(0));
        QTest::newRow("unknown model") << std::optional<QString>("MacPro7,1");
        QTest::newRow("empty") << std::optional<QString>("");
    }

    void lookupIsExact()
    {
        QFETCH(std::optional<QString>, identifier);
        QVERIFY(!MacModelTraits::lookup(identifier));
    }

    void firstLookupsFromSeveralThreadsAgree()
    {
        std::vector<std::optional<MacModelTraits>> answers(8);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < answers.size(); ++i)
            threads.emplace_back([&answers, i] { answers[i] = MacModelTraits::lookup(QString("Mac15,4")); });
        for (auto &thread : threads)
            thread.join();
        for (const auto &answer : answers)
            QCOMPARE(answer, MacModelTraits::lookup(QString("Mac15,4")));
    }

    void classifyFollowsTheTableThenTheNames_data()
    {
        QTest::addColumn<std::optional<QString>>("identifier");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<MacFamily>("family");
        const std::optional<QString> none;
        QTest::newRow("laptop in table") << std::optional<QString>("Mac14,2") << none << MacFamily::Laptop;
        QTest::newRow("all-in-one in table, name says MacBook")
            << std::optional<QString>("iMac21,1") << std::optional<QString>("MacBook Pro") << MacFamily::AllInOne;
        QTest::newRow("desktop in table") << std::optional<QString>("Mac13,1") << none << MacFamily::Desktop;
        QTest::newRow("unknown MacBook prefix") << std::optional<QString>("MacBookPro99,1") << none << MacFamily::Laptop;
        QTest::newRow("unknown model named MacBook")
            << std::optional<QString>("Mac99,9") << std::optional<QString>("MacBook Air") << MacFamily::Laptop;
        QTest::newRow("unknown iMac prefix") << std::optional<QString>("iMac99,1") << none << MacFamily::AllInOne;
        QTest::newRow("named iMac") << none << std::optional<QString>("iMac") << MacFamily::AllInOne;
        QTest::newRow("unknown MacPro prefix") << std::optional<QString>("MacPro7,1") << none << MacFamily::Desktop;
        QTest::newRow("unknown Macmini prefix") << std::optional<QString>("Macmini7,1") << none << MacFamily::Desktop;
        QTest::newRow("named Mac Studio") << none << std::optional<QString>("Mac Studio") << MacFamily::Desktop;
        QTest::newRow("named Mac mini") << none << std::optional<QString>("Mac mini") << MacFamily::Desktop;
        QTest::newRow("named Mac Pro") << none << std::optional<QString>("Mac Pro") << MacFamily::Desktop;
        QTest::newRow("prefix is case-sensitive") << std::optional<QString>("macbook1,1") << none << MacFamily::Unknown;
        QTest::newRow("name is case-sensitive") << none << std::optional<QString>("macbook") << MacFamily::Unknown;
        QTest::newRow("nothing known") << none << none << MacFamily::Unknown;
    }

    void classifyFollowsTheTableThenTheNames()
    {
        QFETCH(std::optional<QString>, identifier);
        QFETCH(std::optional<QString>, name);
        QFETCH(MacFamily, family);
        QCOMPARE(classifyMacFamily(identifier, name), family);
    }

    // The expected parts of each family, written as their test codes.
    void expectedPartsAndTheirTestCodes_data()
    {
        QTest::addColumn<std::optional<QString>>("identifier");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("arch");
        QTest::addColumn<QString>("codes");
        const std::optional<QString> none;
        const QString laptopBase = "audio_channels backlight battery_health camera_front charging lcd_colors "
                                   "mac_display_refresh mac_keyboard mac_keyboard_backlight mac_trackpad_click "
                                   "mac_trackpad_grid microphone multitouch";
        QTest::newRow("laptop with Touch ID and Force Touch")
            << std::optional<QString>("MacBookPro18,3") << none << "arm64"
            << "audio_channels backlight battery_health camera_front charging force_touch lcd_colors "
               "mac_display_refresh mac_haptic mac_keyboard mac_keyboard_backlight mac_trackpad_click "
               "mac_trackpad_grid microphone multitouch touch_id";
        QTest::newRow("laptop without Force Touch, on arm64 too")
            << std::optional<QString>("MacBookAir7,1") << none << "arm64" << laptopBase;
        QTest::newRow("unknown laptop on arm64: Force Touch, never Touch ID")
            << none << std::optional<QString>("MacBook Pro") << "arm64"
            << "audio_channels backlight battery_health camera_front charging force_touch lcd_colors "
               "mac_display_refresh mac_haptic mac_keyboard mac_keyboard_backlight mac_trackpad_click "
               "mac_trackpad_grid microphone multitouch";
        QTest::newRow("unknown laptop on x86_64") << std::optional<QString>("MacBookPro99,1") << none << "x86_64"
                                                  << laptopBase;
        QTest::newRow("iMac")
            << std::optional<QString>("iMac21,1") << none << "arm64"
            << "audio_channels backlight camera_front lcd_colors mac_display_refresh microphone";
        QTest::newRow("Mac mini") << std::optional<QString>("Macmini9,1") << none << "arm64" << "";
        QTest::newRow("Mac Studio by name") << none << std::optional<QString>("Mac Studio") << "arm64" << "";
        QTest::newRow("Mac Pro by prefix") << std::optional<QString>("MacPro7,1") << none << "x86_64" << "";
        QTest::newRow("unknown") << none << none << "arm64" << "";
    }

    void expectedPartsAndTheirTestCodes()
    {
        QFETCH(std::optional<QString>, identifier);
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, arch);
        QFETCH(QString, codes);
        const ExpectedParts parts = ExpectedParts::forModel(identifier, name, arch);
        QCOMPARE(parts.family, classifyMacFamily(identifier, name));
        QCOMPARE(codesText(ExpectedParts::testCodes(parts)), codes);
    }

    void forceTouchWithoutTrackpadAddsNoCode()
    {
        ExpectedParts parts;
        parts.forceTouch = true;
        QVERIFY(ExpectedParts::testCodes(parts).isEmpty());
        parts.trackpad = true;
        QCOMPARE(codesText(ExpectedParts::testCodes(parts)),
                 QString("force_touch mac_haptic mac_trackpad_click mac_trackpad_grid multitouch"));
    }

    void mergePresenceAddsWhatTheModelMustHave()
    {
        const ExpectedParts laptop = ExpectedParts::forModel(QString("MacBookPro18,3"), std::nullopt, "arm64");
        HardwarePresence found;
        found.ambientLight = true;
        HardwarePresence merged = mergePresence(found, laptop);
        HardwarePresence everything{true, true, true, true, true, true, true, true, true, true, false};
        QCOMPARE(merged, everything);

        // The model never vouches for the two sensors, nor takes away what was found.
        const ExpectedParts nothing;
        found = HardwarePresence{};
        found.lidSensor = true;
        found.speakers = true;
        merged = mergePresence(found, nothing);
        QCOMPARE(merged, found);
    }

    void mergePresenceNeedsTrackpadForExpectedForceTouch()
    {
        ExpectedParts expected;
        expected.forceTouch = true;
        QVERIFY(!mergePresence(HardwarePresence{}, expected).forceTouch);
        expected.trackpad = true;
        QVERIFY(mergePresence(HardwarePresence{}, expected).forceTouch);
        HardwarePresence found;
        found.forceTouch = true;
        QVERIFY(mergePresence(found, ExpectedParts{}).forceTouch);
    }

    void currentStartsWithNothingExpectedAndIsReplacedWhole()
    {
        QCOMPARE(ExpectedParts::current(), ExpectedParts{});
        QVERIFY(ExpectedParts::testCodes(ExpectedParts::current()).isEmpty());
        const ExpectedParts iMac = ExpectedParts::forModel(QString("iMac21,1"), std::nullopt, "arm64");
        ExpectedParts::setCurrent(iMac);
        QCOMPARE(ExpectedParts::current(), iMac);
    }
};

QTEST_GUILESS_MAIN(ModelTraitsTest)
#include "test_model_traits.moc"
