#pragma once

// The program's main form for the screen tests: fake return screens with
// named pages (and the real box screen when asked), the navigation tree, a
// counted recalculation and the overview action.

#include "calc/aangiftegegevens.h"
#include "calc/aangiftetabellen.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "calc/leningenenaandelen.h"
#include "calc/partnerverdeling.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "controls/kolomgridform.h"
#include "filing/rvxformdll.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/tests/instellingentest.h"
#include "returndoc/doostabel.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "screens/orvsubform.h"
#include "screens/tavtreeviewform.h"
#include "shell/actionpanelform.h"
#include "shell/orvhoofdform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

// Types into a data cell of a grid as the user does: the cell gets the
// focus, its text is replaced and the input is confirmed with Enter.
inline void TypInGridCel(TKolomGrid* grid, int kolom, int rij, const QString& tekst)
{
    QCoreApplication::processEvents();
    grid->setFocus();
    QCoreApplication::processEvents();
    grid->GaNaarCel(kolom, rij);
    QCoreApplication::processEvents();
    if (grid->Editor()) grid->Editor()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), tekst);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

class NepOrvScherm : public TOrvSubForm {
public:
    NepOrvScherm(TTavHoofdForm* hoofd, int paginas) : TOrvSubForm(hoofd)
    {
        auto* indeling = new QVBoxLayout(this);
        auto* boek = new QStackedWidget(this);
        for (int i = 0; i < paginas; ++i) {
            auto* pagina = new QWidget(boek);
            pagina->setObjectName(QStringLiteral("P%1").arg(i));
            new QLabel(QStringLiteral("Pagina %1").arg(i), pagina);
            boek->addWidget(pagina);
        }
        indeling->addWidget(boek);
        ZetNotebook(boek);
    }
};

class SchermHoofdForm : public TOrvHoofdForm {
public:
    explicit SchermHoofdForm(const std::function<void()>& registreer)
    {
        auto nep = [](int paginas) { return [paginas](TTavHoofdForm* h) { return new NepOrvScherm(h, paginas); }; };
        if (registreer) registreer();
        // Fake person and assessments screens unless the test registered the real ones.
        auto geregistreerd = [](const char* naam) {
            for (const auto& scherm : SectieSchermen())
                if (scherm.first == QLatin1String(naam)) return true;
            return false;
        };
        if (!geregistreerd("Persoon")) RegistreerSectieScherm(QStringLiteral("Persoon"), nep(3));
        if (!geregistreerd("Aanslagen")) RegistreerSectieScherm(QStringLiteral("Aanslagen"), nep(6));
        // The overview comes with a later screen: here it only counts.
        ZetActieHandler(Actie(QStringLiteral("axOverzichtAangifte")), [this] { ++Overzichten; });
    }
    ~SchermHoofdForm() override { HerstelSectieSchermen(); }

    void Calchoofdform() override { ++Herberekeningen; }
    // Without the calculation the personal situation is never settled here:
    // the screens under test are shown whatever it is.
    bool ToonSubForm(const QString& naam, const QString& paginaNaam, int nummer) override
    {
        return TTavDbHoofdForm::ToonSubForm(naam, paginaNaam, nummer);
    }
    void AanmakenTarvonikNetwerkIni() override {}
    QString Waar() const
    {
        return ActieveSubForm() ? ActieveSubForm()->GeefWeergaveNaam() + QLatin1Char('/') + ActieveSubForm()->GeefPaginaNaam()
                                : QString();
    }

    // The texts the screens asked to go to.
    void GaNaarTocTekst(const QString& tekst) override
    {
        TocTeksten << tekst;
        TOrvHoofdForm::GaNaarTocTekst(tekst);
    }

    int Herberekeningen = 0;
    int Overzichten = 0;
    QStringList TocTeksten;
    // Set before the form is built: the form works with return files.
    static inline bool Bestandsmodus = false;

protected:
    bool BepaalDatabaseMode() override { return TOrvHoofdForm::BepaalDatabaseMode() && !Bestandsmodus; }
};

class SchermTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoord;
        };
        RegistreerNavigatieBoom();
        // The communication module's own layer, as start-up creates it.
        ZetRvxFormDLL(std::make_unique<TRvxFormDLL>());
    }
    void TearDown() override
    {
        hoofd.reset();
        VerwijderBoomMaker();
        ZetRvxFormDLL(nullptr);
        InstellingenTest::TearDown();
    }
    SchermHoofdForm& Bouw(const std::function<void()>& registreer = {})
    {
        hoofd = std::make_unique<SchermHoofdForm>(registreer);
        hoofd->resize(1100, 760);
        hoofd->BouwTav();
        hoofd->show();
        QCoreApplication::processEvents();
        return *hoofd;
    }
    TfrmTavTreeView* Boom() const { return static_cast<TfrmTavTreeView*>(hoofd->BoomForm); }
    void Toets(int toets)
    {
        QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : hoofd->ActieveSubForm();
        QTest::keyClick(doel, static_cast<Qt::Key>(toets));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<SchermHoofdForm> hoofd;
};

// The box screen over a fresh return: box table, engine, store, person
// records and cards, all reset again afterwards.
class DoosSchermBasis : public SchermTest {
protected:
    void SetUp() override
    {
        SchermTest::SetUp();
        Herstel();
        BouwAangifte();
    }
    void TearDown() override
    {
        SchermTest::TearDown();
        Herstel();
    }
    // A fresh return: box table, engine, store, person records and cards.
    static void BouwAangifte()
    {
        BouwDoostabel();
        InitRekenkern();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        MaakKaarten();
        InitAangifteGegevens();
    }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetKaartenbak();
        ResetRekenStappen();
        ResetDoostabel();
        ResetLeningenEnAandelen();
        ResetInvesteringsregister();
        ResetAangifteTabellen();
        ResetVerdelingsToestand();
        ResetJaarstukGegevens();
        HerstelHelpDiensten();
    }
};

