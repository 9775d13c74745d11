#include "theme/color_scheme.h"
#include "theme/hct.h"
#include "theme/temas.h"

#include <QTest>

// Reference values are those published with Material Color Utilities (CAM16, tonal palette and
// tonal-spot scheme tests), so a slip in the colour maths shows as a wrong hex digit.
class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cam16_data() {
        QTest::addColumn<QRgb>("argb");
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("chroma");
        QTest::newRow("red") << QRgb(0xffff0000) << 27.408 << 113.357;
        QTest::newRow("green") << QRgb(0xff00ff00) << 142.139 << 108.410;
        QTest::newRow("blue") << QRgb(0xff0000ff) << 282.788 << 87.230;
        QTest::newRow("white") << QRgb(0xffffffff) << 209.492 << 2.869;
    }
    void cam16() {
        QFETCH(QRgb, argb);
        QFETCH(double, hue);
        QFETCH(double, chroma);
        const hct::Hct c = hct::fromArgb(argb);
        QVERIFY2(std::abs(c.hue - hue) < 0.001, qPrintable(QString::number(c.hue)));
        QVERIFY2(std::abs(c.chroma - chroma) < 0.001, qPrintable(QString::number(c.chroma)));
    }

    void blueTones_data() {
        QTest::addColumn<double>("tone");
        QTest::addColumn<QRgb>("expected");
        const QList<QPair<int, QRgb>> tones{{100, 0xffffffff}, {95, 0xfff1efff}, {90, 0xffe0e0ff},
                                            {80, 0xffbec2ff},  {70, 0xff9da3ff}, {60, 0xff7c84ff},
                                            {50, 0xff5a64ff},  {40, 0xff343dff}, {30, 0xff0000ef},
                                            {20, 0xff0001ac},  {10, 0xff00006e}, {0, 0xff000000}};
        for (const auto& [tone, argb] : tones)
            QTest::addRow("tone %d", tone) << double(tone) << argb;
    }
    // Blue's chroma is beyond what sRGB holds at most tones, so this walks both the exact solver and
    // the search along the edge of the RGB cube.
    void blueTones() {
        QFETCH(double, tone);
        QFETCH(QRgb, expected);
        const hct::Hct blue = hct::fromArgb(0xff0000ff);
        QCOMPARE(QString::number(TonalPalette(blue.hue, blue.chroma).tone(tone), 16),
                 QString::number(expected, 16));
    }

    void toneOfSolvedColourMatchesRequest_data() {
        QTest::addColumn<double>("hue");
        for (int hue = 15; hue < 360; hue += 30)
            QTest::addRow("hue %d", hue) << double(hue);
    }
    void toneOfSolvedColourMatchesRequest() {
        QFETCH(double, hue);
        for (double chroma : {0.0, 20.0, 50.0, 100.0})
            for (double tone : {20.0, 40.0, 60.0, 80.0}) {
                const hct::Hct got = hct::fromArgb(hct::toArgb(hue, chroma, tone));
                QVERIFY(std::abs(got.tone - tone) < 0.5);
                QVERIFY(got.chroma < chroma + 2.5);
                if (chroma > 0 && got.chroma > 5)
                    QVERIFY(std::abs(std::remainder(got.hue - hue, 360.0)) < 4.0);
            }
    }

    void tonalSpotScheme_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("light primary") << false << "primary" << QRgb(0xff555992);
        QTest::newRow("light primaryContainer") << false << "primaryContainer" << QRgb(0xffe0e0ff);
        QTest::newRow("light onPrimaryContainer") << false << "onPrimaryContainer" << QRgb(0xff11144b);
        QTest::newRow("light surface") << false << "surface" << QRgb(0xfffbf8ff);
        QTest::newRow("light onSurface") << false << "onSurface" << QRgb(0xff1b1b21);
        QTest::newRow("light onSecondary") << false << "onSecondary" << QRgb(0xffffffff);
        QTest::newRow("light onError") << false << "onError" << QRgb(0xffffffff);
        QTest::newRow("dark primary") << true << "primary" << QRgb(0xffbec2ff);
        QTest::newRow("dark primaryContainer") << true << "primaryContainer" << QRgb(0xff3e4278);
        QTest::newRow("dark onPrimaryContainer") << true << "onPrimaryContainer" << QRgb(0xffe0e0ff);
        QTest::newRow("dark onTertiaryContainer") << true << "onTertiaryContainer" << QRgb(0xffffd8ee);
        QTest::newRow("dark onSecondary") << true << "onSecondary" << QRgb(0xff2e2f42);
        QTest::newRow("dark onTertiary") << true << "onTertiary" << QRgb(0xff46263b);
        QTest::newRow("dark onError") << true << "onError" << QRgb(0xff690005);
        QTest::newRow("dark surface") << true << "surface" << QRgb(0xff131318);
        QTest::newRow("dark onSurface") << true << "onSurface" << QRgb(0xffe4e1e9);
    }
    void tonalSpotScheme() {
        QFETCH(bool, dark);
        QFETCH(QString, role);
        QFETCH(QRgb, expected);
        const ColorScheme s = ColorScheme::tonalSpot(0xff0000ff, dark);
        const QHash<QString, QColor> roles{{u"primary"_qs, s.primary},
                                           {u"primaryContainer"_qs, s.primaryContainer},
                                           {u"onPrimaryContainer"_qs, s.onPrimaryContainer},
                                           {u"surface"_qs, s.surface},
                                           {u"onSurface"_qs, s.onSurface},
                                           {u"onSecondary"_qs, s.onSecondary},
                                           {u"onTertiary"_qs, s.onTertiary},
                                           {u"onTertiaryContainer"_qs, s.onTertiaryContainer},
                                           {u"onError"_qs, s.onError}};
        QVERIFY(roles.contains(role));
        QCOMPARE(roles[role].name(QColor::HexArgb), QColor::fromRgba(expected).name(QColor::HexArgb));
    }

    void dashboardThemes() {
        const Theme& claro = DashboardTemas::temaClaro();
        const Theme& escuro = DashboardTemas::temaEscuro();
        const QColor seed = QColor::fromRgba(0xFF016EAF);
        QCOMPARE(claro.colorScheme.primary, seed);
        QCOMPARE(escuro.colorScheme.primary, seed);
        QCOMPARE(escuro.colorScheme.onPrimary, QColor(Qt::white));
        // The base themes keep the generated tones.
        QVERIFY(Temas::lightTheme().colorScheme.primary != seed);
        QCOMPARE(Temas::lightTheme().colorScheme.primary.rgba(),
                 TonalPalette(hct::fromArgb(0xFF016EAF).hue, 36).tone(40));
        QVERIFY(Temas::darkTheme().colorScheme.onPrimary != QColor(Qt::white));

        // Light: nine working styles take the outline colour; display and headline keep theirs.
        const TextTheme& t = claro.textTheme;
        for (const TextStyle* s : {&t.titleLarge, &t.titleMedium, &t.titleSmall, &t.labelLarge,
                                   &t.labelMedium, &t.labelSmall, &t.bodyLarge, &t.bodyMedium, &t.bodySmall})
            QCOMPARE(s->color, claro.colorScheme.outline);
        QCOMPARE(t.displayLarge.color, claro.colorScheme.onSurface);
        QCOMPARE(t.headlineSmall.color, claro.colorScheme.onSurface);
        QVERIFY(claro.colorScheme.outline != claro.colorScheme.onSurface);
        // Dark: text stays as generated.
        QCOMPARE(escuro.textTheme.bodyMedium.color, escuro.colorScheme.onSurface);

        QCOMPARE(claro.skeleton.box, QColor::fromRgb(0xFFEEEEEE));
        QCOMPARE(escuro.skeleton.box, QColor::fromRgb(0xFF212121));
        QCOMPARE(escuro.fabBackground, seed);
        QVERIFY(!claro.fabBackground.isValid());
    }
};

QTEST_APPLESS_MAIN(TestTheme)
#include "tst_theme.moc"
