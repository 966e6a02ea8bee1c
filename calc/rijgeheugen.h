#pragma once

// What the steps that total the rows of a table (loans, shareholdings,
// relation rows, study years) remember of the rows they checked. Such a step
// checks and normalises every row before it adds the row's amounts; a row
// that still holds exactly the bytes the check left in it would come out of
// the check unchanged, so the next pass only adds its amounts and flags as
// they stand. A row is remembered only when checking it a second time leaves
// it as it was, so that skipping the check never changes a result; any
// change to the row (an edit, a load, another step) makes it differ and it
// is checked again.

#include "foundation/recordbytes.h"
#include "foundation/tavfout.h"

#include <QByteArray>

#include <cstring>
#include <vector>

class TRijGeheugen {
public:
    explicit TRijGeheugen(int aantal) : m_rijen(static_cast<std::size_t>(aantal)) {}

    // The row holds the bytes remembered for slot i. The memory keeps a
    // shared copy of the row's bytes: as long as the row shares them, it was
    // not written since (a write gives the row bytes of its own), and no byte
    // needs comparing. A row that was written with the same bytes again is
    // compared once and shared anew.
    bool Ongewijzigd(int i, const ib::TRecordBytes& rij) const
    {
        TRij& r = m_rijen[static_cast<std::size_t>(i)];
        if (!r.geldig) return false;
        const QByteArray& bytes = rij.Bytes();
        if (r.bytes.constData() == bytes.constData()) return true;
        if (r.bytes != bytes) return false;
        r.bytes = bytes;
        return true;
    }

    // Remembers the row for slot i when `controleer`, run once more on a
    // copy, leaves it as it is; otherwise slot i is forgotten. `controleer`
    // must change nothing but the row it is given.
    template <typename F>
    void Onthoud(int i, const ib::TRecordBytes& rij, F controleer)
    {
        TRij& r = m_rijen[static_cast<std::size_t>(i)];
        r.geldig = false;
        r.bytes.clear();
        ib::TRecordBytes kopie(rij.Grootte());
        std::memcpy(kopie.Data(), rij.Data(), static_cast<std::size_t>(rij.Grootte()));
        try {
            controleer(kopie);
        } catch (const ETavFout&) {
            return;
        }
        if (!(kopie == rij)) return;
        r.bytes = rij.Bytes();
        r.geldig = true;
    }

private:
    struct TRij {
        QByteArray bytes;
        bool geldig = false;
    };
    mutable std::vector<TRij> m_rijen;
};
