#include "app/geheimenopslag.h"
#include "app/opstart.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "database/documenttypeherkenning.h"
#include "filing/rvxformdll.h"
#include "foundation/belastingjaar.h"
#include "foundation/voortgangdiensten.h"
#include "migration/vexilorsync.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "shell/hoofdacties.h"
#include "shell/openaangifte.h"
#include "printparts/koplabels.h"
#include "returndoc/aangiftebestandstammen.h"
#include "returndoc/doostabel.h"
#include "screens/statusform.h"
#include "shell/aanslagvergelijkingwindow.h"
#include "workflow/ekawaarschuwing.h"
#include "xbrl/jaarstukbron.h"
#include "calc/aangiftegegevens.h"
#include "calc/rekenstappen.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

// After the start-up work every global it builds is in place.
TEST(Opstartwerk, BouwtDeGlobalenInVolgorde)
{
    AfdrukStaat().RegelAantal = 5;
    AfdrukStaat().PdfWriter.Actief = true;
    AfdrukStaat().Kolom = {};
    AfdrukStaat().Regellengte = 0;
    TEKAwarning::ZetInstellingenGeladen();
    VoerOpstartWerkUit();

    const TBelastingjaar& j = Belastingjaar();
    const QStringList jaarTeksten = {j.JaarTekst,        j.ProgrammaJaarTekst, j.VolgendProgrammaJaarTekst,
                                     j.VorigJaarTekst,   j.JaarKort,           j.ProgrammaJaarKort,
                                     j.VorigJaarKort};
    EXPECT_EQ(jaarTeksten, QStringList({"2021", "2022", "2023", "2020", "21", "22", "20"}));
    EXPECT_EQ(j.Jaar, 2021);
    EXPECT_EQ(j.ProgrammaJaar, 2022);
    EXPECT_EQ(j.VorigJaar, 2020);

    EXPECT_EQ(Doostabel().Aantal(), 188);
    const QStringList stammen = AangifteBestandStammen();
    EXPECT_EQ(stammen.size(), 18);
    for (const char* stam : {"B21", "A22", "C21T", "L22B", "R21a", "W22", "O21"})
        EXPECT_TRUE(stammen.contains(stam)) << stam;
    EXPECT_EQ(stammen.mid(16), QStringList({"20", "21"}));

    // The fiscal factors are filled: the box-3 category yields of 2021.
    EXPECT_GT(FiscaleFactoren().ForfaitairRendementCategorieen[2021].Beleggen, 5.0L);

    // The document store recognises content.
    EXPECT_EQ(HerkenDocumentType("%PDF-1.4"), 7);
    EXPECT_EQ(HerkenDocumentType("<?xml version=\"1.0\"?><xbrli:xbrl/>"), 2);

    EXPECT_EQ(AfdrukStaat().RegelAantal, 0);
    EXPECT_FALSE(AfdrukStaat().PdfWriter.Actief);
    EXPECT_EQ(Koplabels().NummerLabel, "Burgerservicenummer");
    EXPECT_EQ(Koplabels().BladLabelLengte, 9);
    EXPECT_EQ(Koplabels().ControlelijstKolommen[5], 77);
    // The print columns and line width that the print content lays out on.
    EXPECT_EQ(AfdrukStaat().Kolom, (std::array<int, 6>{0, 31, 43, 55, 67, 75}));
    EXPECT_EQ(AfdrukStaat().Regellengte, 77);
    // The print content: every part's page header, the return form and the
    // assessment calculation.
    EXPECT_TRUE(OnderdeelDiensten().paginaKop && OnderdeelDiensten().rapportTitel);
    EXPECT_TRUE(OnderdeelDiensten().inhoud[onderdeel::Persoonlijk]);
    EXPECT_TRUE(OnderdeelDiensten().inhoud[onderdeel::Specificaties]);
    EXPECT_TRUE(OnderdeelDiensten().inhoud[onderdeel::Rapport]);
    EXPECT_TRUE(OnderdeelDiensten().inhoud[onderdeel::Aangifte]);
    EXPECT_TRUE(OnderdeelDiensten().inhoud[onderdeel::Aanslagen]);
    EXPECT_TRUE(OnderdeelDiensten().inhoud[onderdeel::Aandachtspunten]);
    for (int deel : {onderdeel::Notities, onderdeel::AanslagenEngels, onderdeel::AanslagenDuits,
                     onderdeel::Vermogensvergelijking, onderdeel::Middeling, onderdeel::Indicatie,
                     onderdeel::Investeringen, onderdeel::Desinvesteringen})
        EXPECT_TRUE(OnderdeelDiensten().inhoud[static_cast<std::size_t>(deel)]) << deel;
    EXPECT_TRUE(OnderdeelDiensten().zetEngelsAan && OnderdeelDiensten().zetEngelsUit);
    EXPECT_FALSE(TEKAwarning::InstellingenGeladen());
    // The copy alert asks the main window for the sibling program and the user's settings.
    EXPECT_TRUE(EkaAlertDiensten().dorlinAanwezig && EkaAlertDiensten().gebruikerInstellingen);
    // Objection and appeal opens from the assessment windows and from task 900 on the status screen.
    EXPECT_TRUE(AanslagVensterDiensten().openBezwaarEnBeroep && StatusSchermDiensten().bezwaarEnBeroep);
    // The module's storage areas and the pre-filled return request have their windows.
    EXPECT_TRUE(RvxDiensten().opslaggebiedenDialoog);
    EXPECT_TRUE(GeregistreerdActieWerk(QStringLiteral("axViadigipoort")));

    // Progress and busy notes of work below the windows reach their windows.
    EXPECT_TRUE(VoortgangDiensten().init && VoortgangDiensten().stap && VoortgangDiensten().einde);
    EXPECT_TRUE(VoortgangDiensten().toonBezig && VoortgangDiensten().sluitBezig);

    // The cloud client's account and server dialogs, and the migration actions of the main window.
    EXPECT_TRUE(VexilorDiensten().inlogDialoog && VexilorDiensten().serverInstellingen);
    EXPECT_TRUE(GeregistreerdActieWerk(QStringLiteral("axMigratieManager")) &&
                GeregistreerdActieWerk(QStringLiteral("axSyncVexilorAangifte")));

    // A new return forgets the previous client's enterprise data.
    JaarstukBron().BoekjaarBegin = QStringLiteral("01012021");
    ASSERT_TRUE(AangifteInitDiensten().wisJaarstukBron);
    AangifteInitDiensten().wisJaarstukBron();
    EXPECT_TRUE(JaarstukBron().BoekjaarBegin.isEmpty());
}

// Without a secret service the store answers at once and keeps nothing.
TEST(Opstartwerk, GeheimenOpslagZonderDienst)
{
    TKeychainOpslag opslag(2000);
    QElapsedTimer tijd;
    tijd.start();
    QString geheim = "oud";
    // Under scripts/geheimdienst.sh a private secret service runs and must be used.
    const bool vereist = qEnvironmentVariableIntValue("IB_GEHEIMDIENST_VEREIST") == 1;
    const bool bewaard = opslag.BewaarGeheim("proef/sleutel", "Geheim-12");
    EXPECT_TRUE(bewaard || !vereist);
    if (bewaard) {
        // A secret service is running here: the value comes back and is removed.
        EXPECT_TRUE(opslag.LeesGeheim("proef/sleutel", geheim));
        EXPECT_EQ(geheim, "Geheim-12");
        // No file of the session's home holds it in the clear.
        if (const QString map = qEnvironmentVariable("IB_GEHEIMDIENST_MAP"); !map.isEmpty()) {
            QDirIterator it(map, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                if (f.open(QIODevice::ReadOnly)) {
                    EXPECT_FALSE(f.readAll().contains("Geheim-12")) << f.fileName().toStdString();
                }
            }
        }
        opslag.VerwijderGeheim("proef/sleutel");
        geheim = "oud";
        EXPECT_FALSE(opslag.LeesGeheim("proef/sleutel", geheim));
    } else {
        EXPECT_FALSE(opslag.LeesGeheim("proef/sleutel", geheim));
        EXPECT_EQ(geheim, "oud");
    }
    EXPECT_LT(tijd.elapsed(), 10000);
}

// After the program's start-up work every calculation step and test that the
// recalculation asks for is registered; a missing one is named.
TEST(Opstartwerk, ElkeRekenstapIsGeregistreerd)
{
    VoerOpstartWerkUit();
    QString ontbrekend;
    for (const char* naam : OntbrekendeRekenstappen(RekenStappen())) ontbrekend += QLatin1Char(' ') + QLatin1String(naam);
    EXPECT_TRUE(ontbrekend.isEmpty()) << "niet geregistreerd:" << ontbrekend.toStdString();
}

// The print parts take their file names from the open return.
TEST(Opstartwerk, AfdrukOnderdelenHetenNaarDeOpenAangifte)
{
    VoerOpstartWerkUit();
    HuidigBestand() = QStringLiteral("/tmp/Jansen");
    const QString naam = QFileInfo(OnderdeelBestandsnaam(1, 5)).fileName();
    HuidigBestand().clear();
    EXPECT_TRUE(naam.startsWith(QStringLiteral("Jansen 2021 "))) << naam.toStdString();
    EXPECT_TRUE(naam.contains(QStringLiteral("partner"))) << naam.toStdString();
}

}  // namespace
