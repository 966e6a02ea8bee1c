#pragma once

// The fact data of one part of an XBRL instance: the part's cube letter and
// name, its company serial, its twenty contexts, the builder's message list,
// the concept lookups of its taxonomy and the value writers by concept id.
// The concrete class answers the lookups from its concept table; the writers
// turn values into facts of the part's fact tree.

#include "xbrl/begrippentabel.h"
#include "xbrl/xbrlmeldingen.h"
#include "xbrl/xcontext.h"
#include "xbrl/xtree.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class TXBRL_Custom;
class TXBuilderCust;

// No-value markers: the part writers pass them where they have no value; the
// writers treat them as the absence of a value, so they never reach the instance.
inline constexpr int64_t NoValueNum = 2147483644;
inline constexpr const char* NoValueDate = "1700-01-01";
inline constexpr const char* NoValueStr = "{6F1C2A90-3B7E-4D55-9A0C-5E2B8C417D01}";
inline constexpr const char* NoValueJN = "{0B9D7E34-81A2-4C6F-B3E5-2D7A9F604C12}";

class TTaxData {
public:
    TTaxData();
    virtual ~TTaxData();
    TTaxData(const TTaxData&) = delete;
    TTaxData& operator=(const TTaxData&) = delete;

    // Concept lookups by id; ids outside the table raise ERangeError.
    virtual int BegripId(int id) const = 0;
    virtual QString ElementNaam(int id) const = 0;
    virtual QString Label(int id) const = 0;
    virtual int DataKind(int id) const = 0;
    virtual int TypeIndex(int id) const = 0;
    virtual TDataTypeRec TypeRecord(int index) const = 0;
    virtual bool IsInstant(int id) const = 0;
    virtual bool IsRequired(int id) const = 0;
    virtual int ParentId(int id) const = 0;
    virtual int MaxOccurs(int id) const = 0;

    // Value writers. Cond false is success with nothing written; Force writes
    // a zero or empty value too. A fact is made when the value is not zero or
    // empty, when Force is given or when the concept is required. They answer
    // failure only for a Pull out of order, an invalid yes/no value and a value
    // written on a tuple concept; the message that says why is in the list.
    // Push opens a tuple under the open one; Pull closes it (it must be the open one).
    virtual bool Push(int id, const QString& data);
    virtual bool Pull(int id);
    // Whole numbers; WriteIntVJ writes in the previous year's context.
    virtual bool WriteInt(bool cond, int id, int64_t waarde, bool force);
    virtual bool WriteIntVJ(bool cond, int id, int64_t waarde, bool force);
    // Two decimals, the integer part at least three digits ("012.34"); the
    // value is rounded to four decimals and then cut to two.
    virtual bool WriteDec(bool cond, int id, long double waarde, bool force);
    // Two decimals ("12.50"), rounded and cut as WriteDec.
    virtual bool WritePerc(bool cond, int id, long double waarde, bool force);
    // A "yyyy-mm-dd" date. A text that is not a real calendar date is left
    // out with a blocking message; the date path never raises.
    virtual bool WriteDate(const QString& waarde, bool cond, int id);
    // "j" gives true, "n" false; an empty value false when forced or required.
    virtual bool WriteJN(const QString& waarde, bool cond, int id, bool force);
    // The text cleaned by CleanText.
    virtual bool WriteStr(const QString& waarde, bool cond, int id, bool force);

    // Adds a fact node for concept `id` under the open tuple, after the value
    // check of its item type; fails (adding nothing) for a tuple concept.
    bool AddFact(int id, const QString& waarde, bool vorigJaar, bool required);
    // Runs the value check of the concept's item type; false for a tuple concept.
    bool CheckValue(int id, const QString& waarde);
    // What a date message calls the fact: for a date the user types on a
    // page of the annual accounts that page and field in Dutch, for any
    // other concept its label.
    QString DatumVeld(int id) const;
    // Adds a message to the builder's list, unless that text is already there
    // with the same or a more serious kind (0 blocks sending, 1 warning).
    void AddMessage(int soort, const QString& tekst);
    // The attributes of a fact element: context, unit and decimals by the
    // concept's data kind. Counts the use of the unit.
    QString MakeAttribute(TXBuilderCust& builder, const TXTree& node);
    // The element lines of the part's facts, two blanks per level.
    bool WriteTree(QStringList& regels);
    void WriteNode(const TXTree& node, int level, QStringList& regels);

    // In the builder's sample mode: the value a writer writes in place of a
    // no-value marker; otherwise empty.
    QString SampleValue(int id);

    TXTree& Root() { return *m_root; }
    TXTree* ActiveTreeNode = nullptr;  // the open tuple; empty until the first node

    void SetPartName(const QString& naam) { PartName = naam; }

    // Context slot 1..20 (ERangeError otherwise).
    TXContext& Context(int slot);
    const TXContext& Context(int slot) const;

    // The slot a fact of concept `id` refers to: a cube letter with one fixed
    // slot uses it for every fact; the other letters take the current-year or
    // previous-year context, instant or duration by the concept's period type.
    int ContextSlot(int id, bool vorigJaar) const;
    TXContext& ContextVoor(int id, bool vorigJaar) { return Context(ContextSlot(id, vorigJaar)); }

    TXbrlMeldingen* Meldingen = nullptr;  // the builder's message list
    QString FixedIdentifier;              // empty in this system
    int32_t CompanySerial = -1;           // 1, 2, ... for company parts
    TXBRL_Custom* Holder = nullptr;
    QChar Cube;
    QString PartName;

private:
    TXBuilderCust& Bouwer() const;
    TXTree* AddNode(TXTree* parent, int id, const QString& waarde, bool vorigJaar);
    bool SchrijfGetal(bool cond, int id, int64_t waarde, bool force, bool vorigJaar);
    void MeldLeeg(int id);

    std::unique_ptr<TXTree> m_root;
    std::array<std::unique_ptr<TXContext>, AantalContextSlots> m_contexts;
};

// A text fact as the receiver takes it: trimmed, runs of blanks shrunk to one,
// CR as "|", "<", ">" and "&" dropped, lower-case accented letters as plain
// ones, every other character outside printable ASCII dropped.
QString CleanText(const QString& tekst);
// The decimal and percentage texts of WriteDec and WritePerc.
QString DecimaalTekst(long double waarde);
QString PercentageTekst(long double waarde);
// A "yyyy-mm-dd" text of digits that names a real calendar date.
bool IsXbrlDatum(const QString& tekst);
// Escapes for element content (&, <, >) and attribute values (also ").
QString XmlInhoud(const QString& tekst);
QString XmlAttribuut(const QString& tekst);
// True when every character may stand in an XML document (no NUL, no
// control character other than tab, line feed and carriage return, no
// U+FFFE or U+FFFF, no half of a surrogate pair).
bool IsXmlTekst(const QString& tekst);
// True when the text holds a control character (C0, DEL or C1) or anything
// IsXmlTekst refuses: not allowed in identifiers, names and dates.
bool HeeftStuurteken(const QString& tekst);
// The text for a message, each control character shown as [#hex].
QString ZichtbareTekst(const QString& tekst);

// A stored date as a message shows it: eight characters as "dd-mm-yyyy",
// any other text as it stands.
QString DatumInMelding(const QString& tekst);
// A "ddmmyyyy" date as "yyyy-mm-dd". The text is trimmed; an empty text and
// the no-value date come back unchanged; any other length than 8 raises
// ETavFout "MakeXBRLDate: Fout TavDatum format niet ddmmyyyy maar " + text.
QString MakeXBRLDate(const QString& tekst);
