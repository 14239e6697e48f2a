#pragma once

#include "model/zonetexte.h"

#include <QString>

/// The status and the title of a note zone.
struct TNote
{
    struct TStatut
    {
        /// 0 to 19 (TexteStatutNote).
        int Valeur = 0;
        bool Visible = false;
        friend bool operator==(const TStatut&, const TStatut&) = default;
    } Statut;
    struct TTitre
    {
        QString Text;
        bool Visible = false;
        friend bool operator==(const TTitre&, const TTitre&) = default;
    } Titre;
    friend bool operator==(const TNote&, const TNote&) = default;
};

/// "A EXAMINER" (0) to "COMMENTAIRE" (19); the empty text for any other value.
QString TexteStatutNote(int AStatut);

/// A note: a text zone with a status and a title, for remarks on the drawing.
/// Notes are never drawn on printed sheets or previews.
///
/// Record line: "X·Y·folio·AlignH·Nom·Haut·Angle·Color·Style·" then
/// "Statut·StatutVisible·Titre·TitreVisible·0·" and one field per line. The
/// visibility attribute of text zones is not stored for a note. Lire and
/// EcrireFichier here replace those of the text zone (the two lines differ).
class TZoneNote : public TZoneTexte
{
public:
    /// An empty note of that sheet: font height 300, red, status 0 and title
    /// empty, both hidden.
    explicit TZoneNote(int AFolio = 0);
    /// An empty zone of sheet 0, then Lire.
    explicit TZoneNote(const QString& LigneFichier);

    TNote Note;

    /// Reads fields 0 to 12, skips field 13 and appends every later field as a
    /// line (appended to Line). EListError for fewer than 13 fields,
    /// EConvertError for a number that is not one; the note is unchanged then.
    void Lire(const QString& LigneFichier);
    QString EcrireFichier() const;

    /// What the text zone copies, then Note; Source must be a TZoneNote.
    void Assign(const TAncetre& Source) override;
    TZoneNote* Dupliquer() const override;
    /// A web address in the title first, else the first one of the lines.
    bool HasLienWeb(QString& Lien) const override;

    /// "Statut: 0, Vis.: N, Titre: , Vis.: N"
    QString TexteInfo1() const;

protected:
    TZoneNote(const TZoneNote&) = default;
    TZoneNote& operator=(const TZoneNote&) = default;
};

/// The note zones of a document, or a selection of them.
class TListZoneNote : public TListObjetAF
{
public:
    TZoneNote* Note(int Index) const { return Objet<TZoneNote>(Index); }
};
