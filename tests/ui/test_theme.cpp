#include "ui/bench_background.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSignalSpy>
#include <QTest>

class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerBenchFonts(); }

    void bundledFamiliesGiveTheirOwnFaces_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("style");

        QTest::newRow("Archivo body") << archivoFamily << 400 << "Regular";
        QTest::newRow("Archivo labels") << archivoFamily << 600 << "SemiBold";
        QTest::newRow("Archivo titles") << archivoFamily << 800 << "ExtraBold";
        QTest::newRow("Spline Sans Mono numbers") << splineSansMonoFamily << 400 << "Regular";
        QTest::newRow("Spline Sans Mono wordmark") << splineSansMonoFamily << 600 << "SemiBold";
    }

    void bundledFamiliesGiveTheirOwnFaces()
    {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFETCH(QString, style);

        const QFont font = benchFont(family, {{weightAxis, double(weight)}, {widthAxis, 100}}, 17);
        const QFontInfo info(font);
        QCOMPARE(info.family(), family);
        QCOMPARE(info.styleName(), style); // a real face of that weight, not a synthetic one
        QCOMPARE(info.pixelSize(), 17);
    }

    // A font is made once: every widget asking for the same one shares it, and
    // with it the glyphs its first paint set up.
    void sameArgumentsShareOneFont()
    {
        const QFont first = archivoFont(17, 600);
        QVERIFY(archivoFont(17, 600).isCopyOf(first));
        QVERIFY(!archivoFont(18, 600).isCopyOf(first));
        QVERIFY(!archivoFont(17, 700).isCopyOf(first));
        QVERIFY(!archivoFont(17, 600, 90).isCopyOf(first));
        QVERIFY(splineSansMonoFont(40, 600).isCopyOf(splineSansMonoFont(40, 600)));
    }

    // The database reads the font files in place: stored compressed, each
    // would be copied out of the executable at start.
    void fontFilesAreStoredUncompressed()
    {
        const QDir fonts(QStringLiteral(":/fonts"));
        const QStringList files = fonts.entryList({QStringLiteral("*.ttf")});
        QCOMPARE(files.size(), 7);
        for (const QString &file : files)
            QCOMPARE(QResource(fonts.filePath(file)).compressionAlgorithm(), QResource::NoCompression);
    }

    void missingFamilyFallsBackToTheSystemFont_data()
    {
        QTest::addColumn<FontAxes>("axes");
        QTest::addColumn<int>("weight");

        QTest::newRow("600 is bold") << FontAxes{{weightAxis, 600}} << int(QFont::Bold);
        QTest::newRow("599 is regular") << FontAxes{{weightAxis, 599}, {widthAxis, 110}} << int(QFont::Normal);
        QTest::newRow("no weight is regular") << FontAxes{{widthAxis, 100}} << int(QFont::Normal);
    }

    void missingFamilyFallsBackToTheSystemFont()
    {
        QFETCH(FontAxes, axes);
        QFETCH(int, weight);

        const QFont font = benchFont(QStringLiteral("archivo"), axes, 22); // the look-up is case-sensitive
        QCOMPARE(font.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        QCOMPARE(font.weight(), QFont::Weight(weight));
        QCOMPARE(font.stretch(), int(QFont::Unstretched));
        QCOMPARE(font.pixelSize(), 22);
    }

    void gridHasLinesEvery28PointsFromTheCorner()
    {
        BenchBackground background;
        background.resize(56, 56);
        const QImage image = background.grab().toImage();
        QCOMPARE(image.pixelColor(0, 14), benchGrid());
        QCOMPARE(image.pixelColor(28, 14), benchGrid());
        QCOMPARE(image.pixelColor(14, 28), benchGrid());
        QCOMPARE(image.pixelColor(14, 14), benchPaper());
        QCOMPARE(image.pixelColor(55, 55), benchPaper()); // no line at 56

        // A part painted on its own lines up with the rest.
        background.resize(84, 84);
        QImage part(84, 84, QImage::Format_RGB32);
        part.fill(Qt::black);
        background.render(&part, QPoint(30, 31), QRegion(30, 31, 40, 40)); // at its own place
        QCOMPARE(part.pixelColor(56, 40), benchGrid());
        QCOMPARE(part.pixelColor(40, 56), benchGrid());
        QCOMPARE(part.pixelColor(40, 40), benchPaper());
        QCOMPARE(part.pixelColor(57, 40), benchPaper());
        QCOMPARE(part.pixelColor(29, 40), QColor(Qt::black)); // outside the part: untouched

        background.resize(0, 40); // no width: nothing to draw, no line across
        QVERIFY(background.grab().isNull() || background.grab().width() == 0);
    }

    void buttonFacesBordersAndShadows_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<double>("pressed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("faceTop");
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("bottom"); // what the last rows show: shadow, or the pressed face

        const QColor filledShadow(20, 41, 31);
        QColor outlinedShadow = benchInk();
        outlinedShadow.setAlphaF(0.25);
        QTest::newRow("filled, up") << true << 0.0 << true << 0 << benchInk() << filledShadow;
        QTest::newRow("filled, pressed") << true << 1.0 << true << 3 << benchInk() << benchInk();
        QTest::newRow("outlined, up") << false << 0.0 << true << 0 << benchSurface() << outlinedShadow;
        QTest::newRow("outlined, pressed and disabled") << false << 1.0 << false << 3 << benchSurface() << benchInk();
    }

    void buttonFacesBordersAndShadows()
    {
        QFETCH(bool, filled);
        QFETCH(double, pressed);
        QFETCH(bool, enabled);
        QFETCH(int, faceTop);
        QFETCH(QColor, face);
        QFETCH(QColor, bottom);

        QImage image(200, 53, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            BenchButtonStyle{filled}.paint(painter, image.rect(), QString(), pressed, enabled);
        }
        const double opacity = enabled ? 1.0 : BenchButtonStyle::disabledOpacity;
        const auto seen = [&](int x, int y) { return image.pixelColor(x, y); };
        const auto expect = [&](QColor colour) {
            colour.setAlphaF(colour.alphaF() * opacity);
            return colour;
        };
        const auto close = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
                && std::abs(a.blue() - b.blue()) <= 2 && std::abs(a.alpha() - b.alpha()) <= 2;
        };

        // Above a pressed face there is nothing; the face's middle has its colour.
        QVERIFY(faceTop == 0 || seen(100, 1).alpha() == 0);
        QVERIFY2(close(seen(40, 25), expect(face)), qPrintable(seen(40, 25).name(QColor::HexArgb)));
        // The outlined face has an ink border inside its edge; the filled one none.
        const QColor edge = seen(100, faceTop);
        QVERIFY2(close(edge, expect(filled ? benchInk() : benchInk())), qPrintable(edge.name(QColor::HexArgb)));
        QVERIFY(filled || close(seen(100, faceTop + 3), expect(benchSurface())));
        const QColor last = seen(100, 52);
        QVERIFY2(close(last, expect(bottom)), qPrintable(last.name(QColor::HexArgb)));
    }

    void buttonGoesDownWhilePressed()
    {
        BenchButton button(QStringLiteral("Continua"), BenchButtonStyle{false});
        button.resize(button.sizeHint());
        QVERIFY(button.height() >= 53);
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        QTest::mousePress(&button, Qt::LeftButton);
        QTRY_COMPARE(button.pressProgress(), 1.0);
        QTest::mouseRelease(&button, Qt::LeftButton);
        QTRY_COMPARE(button.pressProgress(), 0.0);
        QCOMPARE(clicked.size(), 1);
    }
};

QTEST_MAIN(TestTheme)
#include "test_theme.moc"
