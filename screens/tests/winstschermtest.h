#pragma once

// The annual-accounts screen in the test main form: a fresh set of annual
// accounts, an enterprise added as the user adds one, a page shown by its
// code, and the text beside a caption of a page.

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/jaarstukstart.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/wbstream.h"
#include "returndoc/ondernemingen.h"
#include "screens/jaarstukpaginaform.h"
#include "screens/tests/schermtestform.h"
#include "screens/winstform.h"

#include <QGridLayout>
#include <QLabel>

class WinstSchermTest : public DoosSchermBasis {
protected:
    void SetUp() override
    {
        DoosSchermBasis::SetUp();
        ResetOndernemingen();
        ResetJaarstukdata();
        StartJaarstukken();
        MaakJaarstukKaarten();
        LeegJaarstukGegevens();
    }
    void TearDown() override
    {
        DoosSchermBasis::TearDown();
        ResetOndernemingen();
        ResetJaarstukdata();
        RegistreerJaarstukDiensten({});
        VrijJaarstukDoostabel();
    }
    // An enterprise with annual accounts, its name and state.
    static int Onderneming(const QString& naam, int status = 1)
    {
        ib::TRecordBytes link{ond::LinkRecordGrootte};
        LeegOndernemingsrecord(link);
        link.ZetTekst(olr::Naam, 40, naam);
        TOndernemingen& lijst = Ondernemingen();
        const int index = lijst.VoegToe(link);
        lijst.Onderneming(index).KoppelStatus = status;
        if (lijst.HuidigeIndex() < 0) lijst.ZetHuidigeIndex(index);
        return index;
    }
    // Shows the screen's page of a code; the page of its own it shows.
    TJaarstukPagina* Pagina(TSubFrmWinst* scherm, const char* code)
    {
        hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), scherm->PaginaIndex(QLatin1String(code)));
        QCoreApplication::processEvents();
        return qobject_cast<TJaarstukPagina*>(scherm->nbWinst->currentWidget());
    }
    // A label of the page with this text is shown.
    static bool Toont(TJaarstukPagina* p, const QString& tekst)
    {
        for (QLabel* l : p->findChildren<QLabel*>())
            if (l->text() == tekst && l->isVisibleTo(p)) return true;
        return false;
    }
    // The screen, started on a return without enterprises.
    TSubFrmWinst* Scherm()
    {
        hoofd->GaNaarSubForm(QStringLiteral("Jaarstukken"));
        QCoreApplication::processEvents();
        ResetOndernemingen();
        return static_cast<TSubFrmWinst*>(hoofd->GeefSubForm(QStringLiteral("Jaarstukken")));
    }
};

// The cell of a page's grid on the row of a caption (nullptr without one).
inline QWidget* CelNaast(TJaarstukPagina* pagina, const QString& bijschrift, int kolom)
{
    for (QGridLayout* raster : pagina->findChildren<QGridLayout*>())
        for (int i = 0; i < raster->count(); ++i) {
            auto* label = qobject_cast<QLabel*>(raster->itemAt(i)->widget());
            // A caption that is a link holds its text in the link.
            if (!label || (label->text() != bijschrift && !label->text().contains(u'>' + bijschrift + u'<'))) continue;
            int rij = 0, k = 0, rs = 0, ks = 0;
            raster->getItemPosition(i, &rij, &k, &rs, &ks);
            QLayoutItem* cel = raster->itemAtPosition(rij, kolom);
            return cel ? cel->widget() : nullptr;
        }
    return nullptr;
}
inline QString TekstNaast(TJaarstukPagina* pagina, const QString& bijschrift, int kolom)
{
    auto* label = qobject_cast<QLabel*>(CelNaast(pagina, bijschrift, kolom));
    return label && label->isVisibleTo(pagina) ? label->text() : QStringLiteral("<geen>");
}
