/*
 * Stores texts paired with an optional owned id object and cuts separated texts into parts.
 * Lookups by id go through GetID, which turns a bad index or a missing object into 0, while
 * Strings, Objects and ZetObject raise a range error for a bad index. SplitsInLijst filters the
 * text, then drives a TcodeString until it reports the end.
 */
#include "foundation/idstringlist.h"

#include "foundation/tavfout.h"

namespace {
void ControleerIndex(int index, int aantal)
{
    if (index < 0 || index >= aantal) throw ERangeError();
}
}  // namespace

int TIDstringlist::Add(const QString& tekst)
{
    m_items.push_back({tekst, nullptr});
    return Count() - 1;
}

int TIDstringlist::AddID(const QString& tekst, int32_t id)
{
    m_items.push_back({tekst, std::make_unique<TIDobj>(id)});
    return Count() - 1;
}

QString TIDstringlist::Strings(int index) const
{
    ControleerIndex(index, Count());
    return m_items[static_cast<std::size_t>(index)].tekst;
}

QStringList TIDstringlist::Teksten() const
{
    QStringList uit;
    for (const auto& item : m_items) uit << item.tekst;
    return uit;
}

int TIDstringlist::IndexOf(const QString& tekst) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[static_cast<std::size_t>(i)].tekst.compare(tekst, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

TIDobj* TIDstringlist::Objects(int index) const
{
    ControleerIndex(index, Count());
    return m_items[static_cast<std::size_t>(index)].obj.get();
}

std::unique_ptr<TIDobj> TIDstringlist::ZetObject(int index, std::unique_ptr<TIDobj> obj)
{
    ControleerIndex(index, Count());
    // After the swap the parameter holds the old object, possibly null, and the caller becomes its
    // owner.
    std::swap(m_items[static_cast<std::size_t>(index)].obj, obj);
    return obj;
}

int32_t TIDstringlist::GetID(int index) const
{
    if (index < 0 || index >= Count()) return 0;
    const TIDobj* obj = m_items[static_cast<std::size_t>(index)].obj.get();
    return obj ? obj->ID : 0;
}

QString TIDstringlist::IDsAlsTekst() const
{
    QStringList ids;
    for (int i = 0; i < Count(); ++i)
        if (const int32_t id = GetID(i); id != 0) ids << QString::number(id);
    return ids.join(u',');
}

int TIDstringlist::IndexVanID(int32_t id) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetID(i) == id) return i;
    return -1;
}

void TIDstringlist::Clear()
{
    // Resetting in reverse fixes the order of destruction, which clearing the vector alone does
    // not promise.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) it->obj.reset();
    m_items.clear();
}

void TIDstringlist::Delete(int index)
{
    if (index < 0 || index >= Count()) return;
    m_items.erase(m_items.begin() + index);
}

void TcodeString::ZetTekst(const QString& tekst)
{
    Tekst = tekst;
    Positie = 1;
}

void TcodeString::VolgendDeel(bool& einde, QString& deel)
{
    if (Positie > Tekst.size()) {
        einde = true;
        deel.clear();
        return;
    }
    einde = false;
    const qsizetype start = Positie - 1;
    qsizetype sep = Tekst.indexOf(Scheidingsteken, start);
    if (sep < 0) sep = Tekst.size();
    deel = Tekst.mid(start, sep - start);
    // sep is 0-based and Positie 1-based, so +2 lands just past the separator. With "a;b" the
    // position goes 1, 3, 5 and the last is past the end; "a;" stops at 3, giving no empty last
    // part.
    Positie = static_cast<int>(sep) + 2;
}

void SplitsInLijst(const QString& tekst, QChar scheiding, QStringList& lijst, const TTekenSet& toegestaan)
{
    TTekenSet set = toegestaan;
    // Without the separator in the set, HoudTekens would drop it and the parts would run together.
    set.Voeg(TekenCode(scheiding));
    TcodeString cs;
    cs.Scheidingsteken = scheiding;
    cs.ZetTekst(HoudTekens(tekst, set));
    bool einde = false;
    QString deel;
    // The loop ends on einde, not on an empty part, so "a;;b" still yields b.
    for (cs.VolgendDeel(einde, deel); !einde; cs.VolgendDeel(einde, deel)) {
        deel = TrimVolledig(deel);
        if (!deel.isEmpty()) lijst << deel;
    }
}

bool LijstIsGevuld(const QStringList& lijst)
{
    for (const QString& regel : lijst)
        if (!TrimVolledig(regel).isEmpty()) return true;
    return false;
}
