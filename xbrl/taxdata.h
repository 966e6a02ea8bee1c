#pragma once

// The fact data of one part of an XBRL instance: the part's cube letter and
// name, its company serial, its twenty contexts, the builder's message list,
// the concept lookups of its taxonomy and the value writers by concept id.
// The concrete class answers the lookups from its concept table; the writers
// turn values into facts of the part's fact tree.

#include "xbrl/begrippentabel.h"
#include "xbrl/xbrlmeldingen.h"
#include "xbrl/xcontext.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class TXBRL_Custom;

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
    // a zero or empty value too. Each answers success.
    virtual bool Push(int id, const QString& data) = 0;
    virtual bool Pull(int id) = 0;
    virtual bool WriteInt(bool cond, int id, int64_t waarde, bool force) = 0;
    virtual bool WriteIntVJ(bool cond, int id, int64_t waarde, bool force) = 0;
    virtual bool WriteDec(bool cond, int id, long double waarde, bool force) = 0;
    virtual bool WritePerc(bool cond, int id, long double waarde, bool force) = 0;
    virtual bool WriteDate(const QString& waarde, bool cond, int id) = 0;  // "yyyy-mm-dd"
    virtual bool WriteJN(const QString& waarde, bool cond, int id, bool force) = 0;
    virtual bool WriteStr(const QString& waarde, bool cond, int id, bool force) = 0;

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
    std::array<std::unique_ptr<TXContext>, AantalContextSlots> m_contexts;
};

// A "ddmmyyyy" date as "yyyy-mm-dd". The text is trimmed; an empty text and
// the no-value date come back unchanged; any other length than 8 raises
// ETavFout "MakeXBRLDate: Fout TavDatum format niet ddmmyyyy maar " + text.
QString MakeXBRLDate(const QString& tekst);
