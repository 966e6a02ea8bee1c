// The instances of a whole return with a partner, recalculated from its cards
// as loading a return does: each is well-formed XML, names only concepts of
// the concept table, writes only contexts and units that facts use and
// refers only to written ones, and carries the engine's figures.
#include "instantiefeiten.h"

#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/rekenvragen.h"
#include "returndoc/ondernemingen.h"
#include "xbrl/specificatieregels.h"
#include "xbrl/xbrlicust.h"
#include "testsupport/testaangifte.h"
#include "xbrl/aangiftesoftware.h"
#include "xbrl/begrippentabel.h"
#include "foundation/tavinifile.h"
#include "xbrl/xbrlorv.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Why the instance is not sound; empty when it is.
QStringList Gebreken(const QString& document)
{
    QStringList gebreken;
    QDomDocument doc;
    if (!doc.setContent(document, false)) return {QStringLiteral("geen geldige XML")};
    QSet<QString> begrippen;
    for (const TXbrlRecord& r : xbrldata::Begrippentabel) begrippen.insert(QLatin1String(r.Naam));

    QSet<QString> contexten, eenheden, contextRefs, unitRefs;
    std::function<void(const QDomElement&)> bezoek = [&](const QDomElement& e) {
        for (QDomElement k = e.firstChildElement(); !k.isNull(); k = k.nextSiblingElement()) {
            const QString naam = k.tagName();
            if (naam == QLatin1String("xbrli:context")) {
                contexten.insert(k.attribute(QStringLiteral("id")));
            } else if (naam == QLatin1String("xbrli:unit")) {
                eenheden.insert(k.attribute(QStringLiteral("id")));
            } else if (!naam.startsWith(QLatin1String("link:"))) {
                if (!begrippen.contains(naam)) gebreken << naam + QStringLiteral(" niet in de begrippentabel");
                if (k.hasAttribute(QStringLiteral("contextRef"))) contextRefs.insert(k.attribute(QStringLiteral("contextRef")));
                if (k.hasAttribute(QStringLiteral("unitRef"))) unitRefs.insert(k.attribute(QStringLiteral("unitRef")));
                bezoek(k);
            }
        }
    };
    bezoek(doc.documentElement());
    if (contexten != contextRefs) gebreken << QStringLiteral("contexten en verwijzingen verschillen");
    if (eenheden != unitRefs) gebreken << QStringLiteral("eenheden en verwijzingen verschillen");
    return gebreken;
}

// The engine's registrations and the tables the recalculation and the build
// fill are forgotten afterwards, so later tests start from an empty return.
class HeleInstantie : public ::testing::Test {
protected:
    void TearDown() override
    {
        HerstelBiljetDiensten();
        ResetAangifteRubrieken();
        PersoonTekstTabellen().Wis();
        ResetSpecificatieRegels();
        ResetAdresGegevens();
        ResetOndernemingen();
    }
};

TEST_F(HeleInstantie, AangifteMetPartner)
{
    ibtest::TTestAangifte a;
    ibtest::BouwBenchmarkAangifte(a);
    a.Herbereken();
    ASSERT_EQ(AangifteTekst(0, at::PartnerOvergenomen), QStringLiteral("j"));

    for (int p = 0; p <= 1; ++p) {
        TXbrl_Orv orv;
        TXbrlMeldingen meldingen;
        ASSERT_TRUE(orv.MaakAangifte(p, &meldingen)) << p;
        for (const TXbrlMelding& m : meldingen) EXPECT_NE(m.Soort, 0) << m.Tekst.toStdString();
        EXPECT_EQ(Gebreken(orv.XbrlTekst), QStringList{}) << p;

        // The partner's threshold income is the engine's item 422 of the
        // partner (married all year: fiscal partners).
        const int o = 1 - p;
        const xbrltest::TInstantie x(orv.XbrlTekst);
        const int32_t drempel = Item(RekenToestand().Berekeningsvariant[o], o, 422);
        ASSERT_NE(drempel, 0);
        EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:IncomeThreshold")), QStringList{QString::number(drempel)}) << p;
    }
}

// The software registration read from the central settings file is filed in
// every instance; without it both facts stay out.
TEST_F(HeleInstantie, SoftwareRegistratieUitCentraleInstellingen)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    TTavIniFile centraal(map.filePath(QStringLiteral("TarvonikNetwerk.ini")));
    centraal.WriteString(QStringLiteral("Aangiftesoftware"), QStringLiteral("LeveranciersCode"), QStringLiteral("TRVK"));
    centraal.WriteString(QStringLiteral("Aangiftesoftware"), QStringLiteral("PakketId"), QStringLiteral("IB202101"));
    ibtest::TTestAangifte a;
    ibtest::BouwBenchmarkAangifte(a);
    a.Herbereken();
    const auto bouw = [] {
        TXbrl_Orv orv;
        TXbrlMeldingen meldingen;
        EXPECT_TRUE(orv.MaakAangifte(0, &meldingen));
        for (const TXbrlMelding& m : meldingen) EXPECT_NE(m.Soort, 0) << m.Tekst.toStdString();
        EXPECT_EQ(Gebreken(orv.XbrlTekst), QStringList{});
        return orv.XbrlTekst;
    };
    LeesSoftwareRegistratie(&centraal);
    xbrltest::TInstantie x(bouw());
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:SoftwareSupplierCode")), QStringList{QStringLiteral("TRVK")});
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:SoftwareVendorAccountNumber")), QStringList{QStringLiteral("IB202101")});
    LeesSoftwareRegistratie(nullptr);
    const xbrltest::TInstantie zonder(bouw());
    EXPECT_EQ(zonder.Aantal(QStringLiteral("bd-i:SoftwareSupplierCode")), 0);
    EXPECT_EQ(zonder.Aantal(QStringLiteral("bd-i:SoftwareVendorAccountNumber")), 0);
    ResetAangifteSoftware();
}

}  // namespace
