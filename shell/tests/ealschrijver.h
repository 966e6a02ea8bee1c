#pragma once

// Writes almanac link files for the tests: the typed values of the format,
// and a well-formed file.

#include <QByteArray>
#include <QList>

// The typed values of a link file.
class TEalSchrijver {
public:
    TEalSchrijver& Kort(const QByteArray& tekst)
    {
        m_d.append(char(6)).append(char(tekst.size())).append(tekst);
        return *this;
    }
    TEalSchrijver& Lang(const QByteArray& tekst, qint32 lengte = -1)
    {
        m_d.append(char(12));
        Int32(lengte < 0 ? qint32(tekst.size()) : lengte);
        m_d.append(tekst);
        return *this;
    }
    TEalSchrijver& Utf8(const QByteArray& tekst)
    {
        m_d.append(char(20));
        Int32(qint32(tekst.size()));
        m_d.append(tekst);
        return *this;
    }
    TEalSchrijver& Getal(qint32 n)
    {
        if (n >= -128 && n <= 127) {
            m_d.append(char(2)).append(char(n));
        } else {
            m_d.append(char(4));
            Int32(n);
        }
        return *this;
    }
    TEalSchrijver& Datum()
    {
        m_d.append(char(17)).append(QByteArray(8, '\0'));
        return *this;
    }
    TEalSchrijver& Vlag(bool v)
    {
        m_d.append(char(v ? 9 : 8));
        return *this;
    }
    QByteArray Bytes() const { return m_d; }

private:
    void Int32(qint32 n)
    {
        for (int i = 0; i < 4; ++i) m_d.append(char((quint32(n) >> (8 * i)) & 0xFF));
    }
    QByteArray m_d;
};

// A link file with two program keys and two topics.
inline TEalSchrijver GoedBestand()
{
    TEalSchrijver s;
    s.Kort("EAL2").Kort("PS1").Datum().Kort("VQN2021").Kort("Vexilor IB Almanak").Kort("").Kort("IB-");
    s.Kort("").Kort("").Kort("").Getal(0x00E0F0).Getal(0).Getal(0);
    s.Getal(2).Kort("ib").Kort("vpb");
    s.Getal(2);
    s.Vlag(true).Kort("Eigen woning").Lang("Hypotheekrente").Kort("12").Kort("vraag").Kort("doc").Getal(2);
    s.Kort("eigen_woning").Kort("");
    s.Vlag(false).Utf8("Giften \xc3\xa9\xc3\xa9n").Kort("").Kort("13").Kort("").Kort("").Getal(2);
    s.Kort("giften").Kort("schenking");
    return s;
}

// A topic: title, subtitle and one keyword per program key.
struct TEalOnderwerp {
    QByteArray titel;
    QByteArray subtitel;
    QList<QByteArray> trefwoorden;
};

// A link file of an almanac with its code, name and program keys.
inline QByteArray EalBestand(const QByteArray& code, const QByteArray& naam, const QList<QByteArray>& programmas,
                             const QList<TEalOnderwerp>& onderwerpen)
{
    TEalSchrijver s;
    s.Kort("EAL2").Kort("PS").Datum().Kort(code).Kort(naam).Kort("").Kort("G-").Kort("").Kort("").Kort("");
    s.Getal(0x00E0F0).Getal(0).Getal(0).Getal(static_cast<qint32>(programmas.size()));
    for (const QByteArray& p : programmas) s.Kort(p);
    s.Getal(static_cast<qint32>(onderwerpen.size()));
    for (const TEalOnderwerp& o : onderwerpen) {
        s.Vlag(false).Kort(o.titel).Kort(o.subtitel).Kort("").Kort("").Kort("").Getal(static_cast<qint32>(o.trefwoorden.size()));
        for (const QByteArray& t : o.trefwoorden) s.Kort(t);
    }
    return s.Bytes();
}
