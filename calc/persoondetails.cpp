/*
 * Keeps a table of short texts for two persons, filled from the person records by
 * VulPersoonDetails and read by person and detail number. The table is created on first access,
 * and each fill starts from a new one. Both the reader and the writer check their indexes, and the
 * writer cuts a text to the fixed maximum length.
 */
#include "calc/persoondetails.h"

#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"
#include "foundation/namen.h"
#include "returndoc/persoonrecords.h"

#include <memory>

namespace {
std::unique_ptr<TPersoonDetails>& Eigenaar()
{
    static std::unique_ptr<TPersoonDetails> details;
    return details;
}

// "ddmmyyyy" as "yyyymmdd", so that later dates compare greater; empty for another form.
QString Sorteerbaar(const QString& datum)
{
    const QString d = datum.trimmed();
    // "05032015" becomes "20150305" and so sorts after "20141231", while the raw text would sort
    // before "31122014".
    return d.size() == 8 ? d.mid(4, 4) + d.mid(2, 2) + d.left(2) : QString();
}
}  // namespace

TPersoonDetails& PersoonDetails()
{
    // ResetPersoonDetails destroys the table, so a reference obtained earlier must not be used
    // after a reset or a refill.
    if (!Eigenaar()) Eigenaar() = std::make_unique<TPersoonDetails>();
    return *Eigenaar();
}

QString PersoonDetail(int p, int k)
{
    return PersoonDetails()[static_cast<std::size_t>(ib::ChkIndex(p, 0, 1))]
                           [static_cast<std::size_t>(ib::ChkIndex(k, 0, pd::AantalDetails - 1))];
}

void ZetPersoonDetail(int p, int k, const QString& tekst)
{
    PersoonDetails()[static_cast<std::size_t>(ib::ChkIndex(p, 0, 1))]
                    [static_cast<std::size_t>(ib::ChkIndex(k, 0, pd::AantalDetails - 1))] = tekst.left(pd::DetailLengte);
}

void ResetPersoonDetails() { Eigenaar().reset(); }

void VulPersoonDetails()
{
    // Emptying comes before the check on the records, so without records no old texts remain. It
    // also leaves details 3, 4, 5 and 7 empty when there is no partner.
    ResetPersoonDetails();
    if (!PersoonGegevens().RecordsAangemaakt()) return;
    const bool partner = RekenToestand().PartnerAanwezig;
    for (int p = 0; p <= 1; ++p) {
        const int a = AnderePersoon(p);
        ZetPersoonDetail(p, 0, PersoonNaam(p));
        ZetPersoonDetail(p, 1, PersoonVeld(p, 10028).trimmed());
        ZetPersoonDetail(p, 2, PersoonVeld(p, 10027).trimmed());
        if (partner) {
            ZetPersoonDetail(p, 3, PersoonVeld(a, 10021).trimmed());
            ZetPersoonDetail(p, 4, PersoonVeld(a, 10028).trimmed());
            ZetPersoonDetail(p, 5, PersoonVeld(a, 10027).trimmed());
            ZetPersoonDetail(p, 7, QStringLiteral("j"));
        }
        ZetPersoonDetail(p, 6, PersoonVeld(p, 10024).trimmed());
        ZetPersoonDetail(p, 8, PersoonVeld(p, 10029).trimmed());
        // Read from person 0 for both persons, unlike the fields around it.
        ZetPersoonDetail(p, 9, PersoonVeld(0, 10030).trimmed());
        ZetPersoonDetail(p, 11, PersoonAdres(p));
        ZetPersoonDetail(p, 12, PersoonVeld(AdresPersoon(p), 10026).trimmed());
        ZetPersoonDetail(p, 13, PersoonVeld(AdresPersoon(p), 10023).trimmed());
        ZetPersoonDetail(p, 14, PersoonVeld(p, 10060).trimmed());
    }
    ZetPersoonDetail(0, 21, SamengesteldeNaam(PersoonVeld(0, 10121).trimmed(), PersoonVeld(0, 10122).trimmed(),
                                              PersoonVeld(0, 10123).trimmed()));
    // The youngest child: the latest of the children's birth dates.
    QString jongste, sleutel;
    for (int veld = 10004; veld <= 10011; ++veld) {
        const QString d = PersoonVeld(0, veld).trimmed();
        const QString s = Sorteerbaar(d);
        // The first valid date beats the empty key, and of equal dates the first is kept. Without
        // a valid date, detail 37 stays empty.
        if (!s.isEmpty() && s > sleutel) {
            sleutel = s;
            jongste = d;
        }
    }
    ZetPersoonDetail(0, 37, jongste);
}
