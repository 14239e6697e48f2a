#pragma once

#include "model/texte.h"

#include <QString>
#include <QStringList>
#include <cstdint>

/// Which record line text zones are written in: 1 the current form (with the
/// visibility attribute), 0 the form of versions 5.0 to 7.3 (without it). 1
/// at start; Save As sets it from the chosen file type and it keeps its value
/// for later saves of every document.
extern uint8_t FormeLigneZoneTexte;

/// FormeLigneZoneTexte for a file type of the editor's save dialog, by its
/// 1-based position: 1 for the first two (current documents and templates),
/// 0 for the third and the fourth (older versions). Other positions leave the
/// form as it is.
void ChoisirFormeLigneZoneTexte(int AIndexTypeFichier);

/// A block of lines of text on a sheet, drawn line under line with one font
/// and one alignment. Only its position moves: a zone is never turned, its
/// font angle stays as set.
class TZoneTexte : public TCustomTexte
{
public:
    /// An empty zone on folio AFolio at (0, 0): Arial 400, angle 0, black, no
    /// style, left-aligned, visible.
    explicit TZoneTexte(int AFolio = 0);
    /// Folio 0, then Lire.
    explicit TZoneTexte(const QString& LigneFichier);

    /// The lines, in order; any may be empty.
    QStringList Line;

    /// Reads a record line in either form (see EcrireFichier); field 9 tells
    /// the form: 0 older (visible, empty ID), 1 current, any other value reads
    /// neither the attribute nor the lines. The lines read are appended to
    /// Line (a new zone has none). EListError for fewer than 10
    /// fields, EConvertError for a number that is not one; the zone is
    /// unchanged then.
    void Lire(const QString& LigneFichier);
    /// In the form FormeLigneZoneTexte names:
    /// "X·Y·folio·AlignH·Nom·Haut·Angle·Color·Style·1·Attribut·ID·line·line·..."
    /// or "X·Y·folio·AlignH·Nom·Haut·Angle·Color·Style·0·line·line·...". The
    /// lines, the ID and the font name are written through TexteChampSur, so
    /// the line always reads back as one zone with as many lines.
    QString EcrireFichier() const;

    /// Position, font, alignment, a copy of the lines, attribute; Source must
    /// be a TZoneTexte.
    void Assign(const TAncetre& Source) override;
    TZoneTexte* Dupliquer() const override;
    /// Scales the position, then the font height.
    void Agrandir(double Coef, bool Plus, TDirHV AdirHV) override;

    /// The first web address found, scanning the lines from the first.
    virtual bool HasLienWeb(QString& Lien) const;
    /// Opens the zone's web link with the program's link rules (http, https
    /// and mailto, "www..." as http); false when the zone has none or the link
    /// is refused.
    bool OuvrirLienWeb() const;

    /// At least ANbLigne lines.
    bool NbLigneValide(int ANbLigne) const { return Line.size() >= ANbLigne; }
    /// No line at all.
    bool IsVide() const { return Line.isEmpty(); }
    /// The lines joined by one blank.
    QString LigneUnique() const { return Line.join(u' '); }
    /// The lines joined by CR LF.
    QString LigneMultiple() const { return Line.join(QStringLiteral("\r\n")); }
    /// Every line is free of reserved characters.
    bool StringOK() const;

    /// The width of the widest line; 0 without lines.
    int TailleX() const;
    /// TailleX wide on the side of the alignment (an alignment other than 0,
    /// 2 and 6 leaves Xmin as passed), one font height per line below the
    /// position; the font angle is not considered. EIntOverflow when a side
    /// does not fit.
    void CalculerTaille(TTaille& Taille) const;

    /// The information line of the zone.
    QString TexteInfo(const QString& ATexteFolio) const;

protected:
    TZoneTexte(const TZoneTexte&) = default;
    TZoneTexte& operator=(const TZoneTexte&) = default;
};

/// The text zones of a document (and the notes, which derive from them). Its
/// owner frees them. Null entries are skipped everywhere.
class TListZoneTexte : public TListObjetAF
{
public:
    TZoneTexte* Zone(int Index) const { return Objet<TZoneTexte>(Index); }

    /// The font names of the zones on a folio of the set, each once.
    void AddPolice(QStringList& AListePolice, const TSetFolio& ASetFolio) const;
    void RemplacerPoliceAbs(const QString& ANewPolice);
    /// One entry of ListePoliceAbsente per zone whose font is not installed.
    void VerifierPoliceAbs() const;

    /// As for texts: attribute (1) or ID (2).
    void SelectionnerAttribut(int ASelection, TAttributTexte AAttribut, const QString& AID, TListObjet& LCible) const;
    void ModifierAttribut(int ASelection, TAttributTexte ANewAttribut, const QString& ANewID);
    int NbID(const TSetFolio& ASetFolio, const QString& AID) const;

    /// The codes of TListTexte with the first line (empty for a zone without
    /// lines) in place of the text.
    void TrierSelonOrdre(int ACode, TTriAlpha ATriAlpha) override;
};
