#pragma once

// A list of texts whose entries each carry an integer id (a database key, a
// tax-office number, a task code) in an object the list owns, and a cursor
// that cuts a text into parts at a separator character.

#include "foundation/tekstfuncties.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct TIDobj {
    explicit TIDobj(int32_t id) : ID(id) {}
    int32_t ID = 0;
};

class TIDstringlist {
public:
    TIDstringlist() = default;
    TIDstringlist(const TIDstringlist&) = delete;
    TIDstringlist& operator=(const TIDstringlist&) = delete;
    ~TIDstringlist() { Clear(); }

    int Count() const { return static_cast<int>(m_items.size()); }
    // An entry without id object.
    int Add(const QString& tekst);
    int AddID(const QString& tekst, int32_t id);
    QString Strings(int index) const;  // range error outside the list
    QStringList Teksten() const;
    int IndexOf(const QString& tekst) const;
    // The entry's object, or none.
    TIDobj* Objects(int index) const;  // range error outside the list
    // Gives the entry a new object and hands the old one back to the caller.
    std::unique_ptr<TIDobj> ZetObject(int index, std::unique_ptr<TIDobj> obj);

    // 0 outside 0..count-1 or for an entry without object.
    int32_t GetID(int index) const;
    // The ids that are not 0, in list order, joined with ",".
    QString IDsAlsTekst() const;
    // The first entry with that id; -1 when none (0 also matches entries without object).
    int IndexVanID(int32_t id) const;
    // Frees the objects, last entry first, then empties the list.
    void Clear();
    // Outside 0..count-1 nothing happens.
    void Delete(int index);

private:
    struct TItem {
        QString tekst;
        std::unique_ptr<TIDobj> obj;
    };
    std::vector<TItem> m_items;
};

// Cuts a text into parts at a separator, from position 1 on.
class TcodeString {
public:
    QString Tekst;
    int Positie = 1;  // 1-based
    QChar Scheidingsteken = u';';

    void ZetTekst(const QString& tekst);
    // Past the end: einde true and deel empty. Otherwise the text from the
    // position up to the next separator (or the end), and the position moves
    // past that separator.
    void VolgendDeel(bool& einde, QString& deel);
};

// Keeps only the allowed characters and the separator, cuts at the separator
// and adds every fully trimmed non-empty part to the list (not cleared first).
void SplitsInLijst(const QString& tekst, QChar scheiding, QStringList& lijst, const TTekenSet& toegestaan);
// True when at least one line is not empty after a full trim.
bool LijstIsGevuld(const QStringList& lijst);
