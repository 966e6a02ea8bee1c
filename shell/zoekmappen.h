#pragma once

// The search for storage areas: breadth first from the root of a volume,
// every folder that holds at least one file matching the mask is a result.
// Hidden and system folders are searched too. Symbolic links are not
// followed and other mounted volumes are not entered, so that a loop or a
// network mount cannot make the search endless; each folder is visited once.

#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>

class TMappenZoeker {
public:
    void Start(const QString& wortel, const QString& masker);
    // Searches the next folder of the queue; false when the queue is empty.
    bool Stap();
    bool Klaar() const { return m_rij.empty(); }
    // The folder the last step searched.
    const QString& Huidig() const { return m_huidig; }
    const QStringList& Gevonden() const { return m_gevonden; }

private:
    std::deque<QString> m_rij;
    QString m_huidig;
    QStringList m_gevonden;
    QStringList m_masker;
    quint64 m_apparaat = 0;
    bool m_apparaatBekend = false;
    QSet<quint64> m_bezocht;
};

// The mask of a program choice: "*." + its extension.
QString ZoekMasker(const QString& extensie);
// The status line after a search.
QString ZoekStatusTekst(bool gevonden, const QString& omschrijving, const QString& station);
// The lines of the printed list.
QStringList ZoekAfdrukRegels(const QString& omschrijving, const QString& station, const QStringList& mappen);
