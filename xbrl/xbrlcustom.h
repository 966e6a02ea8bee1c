#pragma once

// TXBRL_Custom: the common base of the part writers. It owns the part's fact
// data, knows the part's cube letter and offers the fact writers by concept
// id; each forwards to the fact data and answers its success. A writer whose
// forwarded operation fails calls the hook BijFout with the id; the part
// writers chain their calls so that the first failure ends their Bouw.
//
// A part writer is created with MaakHolder, which runs the constructor and
// then DefineTaxData (a virtual call must reach the most derived class):
// DefineTaxData creates the fact data for the part's taxonomy, and a class
// whose DefineTaxData creates none cannot be made.

#include "xbrl/holder.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The taxonomy node tree of a part writer: a root named "Root" without children.
struct TTaxoNode {
    QString Naam;
    QString Tekst;
    uint16_t Nummer1 = 0;
    uint16_t Nummer2 = 0;
    std::vector<std::unique_ptr<TTaxoNode>> Kinderen;
};

class TXBRL_Custom : public THolder {
public:
    explicit TXBRL_Custom(QChar cube);
    ~TXBRL_Custom() override;

    QChar Cube() const { return m_cube; }
    const TTaxoNode& TaxoRoot() const { return *m_taxo; }

    // Runs DefineTaxData once; raises ETavFout "TXBRL_Custom.Create: Zie
    // DefineTaxData. Cube is onbekend =[" + letter + "]." when it made no fact
    // data, otherwise tells the fact data its holder and cube letter.
    void DefinieerFeitData();

    // Opens the tuple `id` under the open one; closes it (it must be the open one).
    bool Push(int id, const QString& data = QString());
    bool Pull(int id);
    // Amounts are rounded to the nearest whole number, halves to even.
    bool WriteInt(bool cond, int id, long double waarde, bool force = false);
    bool WriteIntVJ(bool cond, int id, long double waarde, bool force = false);
    bool WriteDec(bool cond, int id, long double waarde, bool force = false);
    bool WritePerc(bool cond, int id, long double waarde, bool force = false);
    // The date as "ddmmyyyy" (or "ddmmyy", read by the two-digit-year rule
    // of the tax year). Never raises: a text that gives no real date is left
    // out with a blocking message.
    bool WriteDate(const QString& waarde, bool cond, int id);
    bool WriteJN(const QString& waarde, bool cond, int id, bool force = false);
    bool WriteStr(const QString& waarde, bool cond, int id, bool force = false);

    // Every fact made from now on carries the original currency `code`, and its
    // amounts take that currency's unit. The code is trimmed; an empty code
    // does nothing. A code that is not three letters A-Z is refused with a
    // blocking message (naming `omschrijving`, the row, when given) and
    // answers false. Raises ETavFout when an original currency is already in
    // force.
    bool OriginalCurrencyStart(const QString& code, const QString& omschrijving = QString());
    void OriginalCurrencyEnd();

protected:
    // Creates the part's fact data and hands it over with ZetFactData.
    virtual void DefineTaxData() = 0;
    // Called with the concept id when a forwarded writer fails.
    virtual void BijFout(int id) {}

private:
    TTaxData& Data() const;
    bool Resultaat(bool ok, int id);

    QChar m_cube;
    std::unique_ptr<TTaxoNode> m_taxo;
};

// Makes a part writer: its constructor, then its fact data.
template <class T, class... Args>
std::unique_ptr<T> MaakHolder(Args&&... args)
{
    auto holder = std::make_unique<T>(std::forward<Args>(args)...);
    holder->DefinieerFeitData();
    return holder;
}

// "ddmmyyyy" or "ddmmyy" as "yyyy-mm-dd"; a two-digit year is 20yy unless
// that lies more than four years past `belastingjaar`, then 19yy. Any other
// text comes back trimmed, unchanged.
QString DatumVoorFeit(const QString& ddmmyyyy, int belastingjaar);

// A value rounded to the nearest whole number, halves to even; ERangeError
// when it is not a finite number within 64 bits.
int64_t RondAfNaarEven(long double waarde);
