#pragma once

#include <QString>
#include <memory>
#include <vector>

/// One distinct string and how often it occurred.
class TRecStr
{
public:
    TRecStr(const QString& AChaine, int ANombre) : Chaine(AChaine), Nombre(ANombre) {}

    QString Chaine;
    int Nombre;
};

/// Counts how often each distinct string occurs, case ignored as the system's
/// upper-casing rules see it. A string keeps the letter case it was first
/// added with.
class TCtrString
{
public:
    TCtrString() = default;
    ~TCtrString();
    TCtrString(const TCtrString&) = delete;
    TCtrString& operator=(const TCtrString&) = delete;

    /// Counts S once more, or records it with 1.
    void AddNewString(const QString& S);
    bool IsDansListe(const QString& S) const;
    /// The first record matching S; null when none.
    TRecStr* TrouverRecStr(const QString& S) const;
    /// The number of distinct strings.
    int NbDeString() const { return static_cast<int>(ListR.size()); }
    /// The string at index; empty at or past the end (EListError below 0).
    QString GetChaine(int index) const;
    /// Its count; -1 at or past the end (EListError below 0).
    int GetNombre(int index) const;

private:
    void LibererRecStr();

    std::vector<std::unique_ptr<TRecStr>> ListR;
};
