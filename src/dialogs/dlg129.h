#pragma once

#include "dialogs/sauverediteur.h"
#include "foundation/dlgactionmode.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class TLogoDV;
class TSaisieNombre;
class TSchema;
class VIzoZuviVorivod;

/// The dialog of an image placed by reference on a sheet: its file (with
/// its name, folder, pixel size, resolution, transparency and a preview that
/// is never stretched), its size in millimetres with or without the file's
/// proportions, advice on heavy pictures, its alignment on the page, the
/// reference frame or the margins, and its move into or out of the active
/// sheet's title block.
///
/// The picture is loaded only through the image's own loader (the model's
/// picture loader: regular files, decoder by extension, shared decoded
/// pictures within the memory of pictures), once when a file is chosen; the
/// preview is scaled from that picture. An unreadable file shows "[ Erreur ]"
/// and "Aperçu impossible" and may still be accepted while it exists.
///
/// The opener sets the public fields, runs it through ExecuterModal and
/// places or redraws the image after OK. In the modify modes OK takes the
/// snapshot Sauver under the caption before the image changes. The dialog
/// state (section "Dlg129") is restored in every mode and kept, when placing,
/// on destroy.
class TDlg129 : public QDialog
{
    Q_OBJECT
public:
    explicit TDlg129(QWidget* owner = nullptr);
    ~TDlg129() override;

    /// The document: its active sheet gives the alignment rectangles and the
    /// title block. Required.
    TSchema* Sch = nullptr;
    /// The image edited in place: OK writes Fichier, L, H, Prop_Garder and
    /// Pos and reloads its file. Required. Until OK the dialog works on a copy
    /// (ImageAffichee), so that a file chosen and then cancelled leaves the
    /// image as it was.
    TLogoDV* Lo = nullptr;
    /// aPlacer, aModifier (an image of the sheet) or aModifierCartouche (an
    /// image of the active sheet's title block).
    TDlgActionMode ActionMode = aPlacer;
    /// The opener's undo snapshot, called in the modify modes.
    TSauverEditeur Sauver;

    // The form's controls.
    QTreeWidget* TV;
    VIzoZuviVorivod* PC;
    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
    QLabel* LabelF;
    QLabel* LabelD;
    QLabel* LabelT;
    QLabel* LabelR0;
    QLabel* LabelR1;
    TSaisieNombre* SN1;
    TSaisieNombre* SN2;
    QCheckBox* CBProp;
    QFrame* PanInfo;
    QLabel* LabI1;
    QLabel* LabI2;
    QLabel* LabI3;
    QFrame* PanImage;
    QLabel* ImAp;
    QFrame* PanAlerte;
    QLabel* PanTaille;
    QCheckBox* CBHg;
    QCheckBox* CBHc;
    QCheckBox* CBHd;
    QCheckBox* CBVh;
    QCheckBox* CBVc;
    QCheckBox* CBVb;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    QCheckBox* CBCartouche;
    QLabel* Label10;
    QLabel* Label11;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    // Handlers.
    void FormShow();
    void OKClick();
    /// "Parcourir...": the picture open dialog, then the chosen file.
    void SpeedButton1Click();
    /// A file chosen: loaded, sized at 0.1 mm a pixel, then proposed at its
    /// own resolution.
    void ChoisirFichier(const QString& AFichier);
    void SN1Change();
    void SN2Change();
    void CBPropClick();

    /// The resolution read from the file, -1 when it gives none.
    int XDpi() const { return Xdpi; }
    int YDpi() const { return Ydpi; }
    /// The size proposed for the file, in mm, base of the reduction
    /// coefficients; 0 until a file is chosen.
    double LOrigine() const { return L_Origine; }
    double HOrigine() const { return H_Origine; }

    /// The image as the dialog shows it: a copy of Lo from the show on, with
    /// the file chosen since loaded; null before the show.
    const TLogoDV* ImageAffichee() const { return FImage.get(); }

    /// The filter of the picture open dialog.
    static QString FiltreImages();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AfficherInfosFichier();
    void AfficherApercu();
    void AfficherConseilBitmap();
    void AfficherConseilReduction();
    void AfficherTaille();
    void AfficherConseil(const QStringList& lignes, int couleur);
    /// Writes a size into an entry without the proportion reacting; a value
    /// beyond the entry's bounds is shown as it is, for its own warning on OK.
    void EcrireTaille(TSaisieNombre* sn, double mm);
    bool EstSvg() const;
    /// The 300-dpi question for the size about to be given; false when the
    /// user keeps the dialog open.
    bool ResolutionAcceptee(int AL, int AH) const;
    void Aligner();
    void DeplacerCartouche();

    std::unique_ptr<TLogoDV> FImage;
    int Xdpi = -1;
    int Ydpi = -1;
    double L_Origine = 0;
    double H_Origine = 0;
    /// From creation to the end of the show: the sizes written meanwhile do
    /// not react.
    bool InitEnCours = true;
    /// A size being written by the other one's change.
    bool FReaction = false;
    bool FMontre = false;
};
