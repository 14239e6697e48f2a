/*
 * Builds and runs a modal three-tab dialog that edits the settings of a TWPPDFPrinter writer.
 * TWPPDFProperties::Execute creates the form, hands it the writer, calls FormShow to copy the
 * writer's fields into the controls, picks the start tab and runs the form modally. Only
 * BtnOKClick writes the controls back into the writer before accepting; Fermer rejects and leaves
 * the writer as it was. The form holds the writer only by pointer, so FormShow must run after
 * PDFPrinter is set, and CBPDFAClick hides the Sécurité tab whenever PDF/A is checked.
 */
#include "dialogs/pdfpropertyform.h"

#include "dialogs/pdfprinter.h"
#include "foundation/erreurs.h"
#include "foundation/soft.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/version.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Creates a named combo box under parent and fills it in the given order, so an item's index is
// the integer the writer stores for that choice (Encoding, PageMode, FontMode).
QComboBox* Liste(const QString& nom, const QStringList& elements, QWidget* parent)
{
    auto* c = Nomme<QComboBox>(nom, parent);
    c->addItems(elements);
    return c;
}

// Shorthand for a named, empty line edit under parent.
QLineEdit* Saisie(const QString& nom, QWidget* parent)
{
    return Nomme<QLineEdit>(nom, parent);
}

}  // namespace

// Builds the three pages, the button row and the signal links; the controls start at defaults
// (Texte rapide compression, outline text Jamais) that FormShow overwrites from the writer.
TWPPDFPropertyForm::TWPPDFPropertyForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("WPPDFPropertyForm"));
    setWindowTitle(QStringLiteral("Propriétés avancées du fichier PDF"));
    PC = Nomme<QTabWidget>(QStringLiteral("PC"), this);

    // "Général"
    TSGeneral = Nomme<QWidget>(QStringLiteral("TSGeneral"));
    // The file name is only shown; BtnOKClick never writes it back, so the writer's FileName keeps
    // its value.
    EditFichier = Saisie(QStringLiteral("EditFichier"), TSGeneral);
    EditFichier->setReadOnly(true);
    // Each set of radio buttons sits in its own group box; Qt's auto-exclusivity works per parent,
    // so the compression choice and the outline-text choice do not clear each other.
    auto* compression = Nomme<QGroupBox>(QStringLiteral("GBCompression"), QStringLiteral("Compression"), TSGeneral);
    RBCsmAucune = Bouton<QRadioButton>(QStringLiteral("RBCsmAucune"), QStringLiteral("Aucune"), compression);
    RBCsmRapide = Bouton<QRadioButton>(QStringLiteral("RBCsmRapide"), QStringLiteral("Exécution rapide"), compression);
    RBCsmTexte = Bouton<QRadioButton>(QStringLiteral("RBCsmTexte"), QStringLiteral("Texte"), compression);
    RBCsmTexteRapide = Bouton<QRadioButton>(QStringLiteral("RBCsmTexteRapide"), QStringLiteral("Texte rapide"),
                                            compression);
    // Matches FormShow's fallback: any compression value other than 0, 1 or 2 shows as Texte
    // rapide.
    RBCsmTexteRapide->setChecked(true);
    // Item order gives the Encoding values 0 Aucun, 1 ASCII85, 2 Hexadécimal.
    CBEncodage = Liste(QStringLiteral("CBEncodage"),
                       {QStringLiteral("Aucun"), QStringLiteral("ASCII85"), QStringLiteral("Hexadécimal")}, TSGeneral);
    CBVignettes = Bouton<QCheckBox>(QStringLiteral("CBVignettes"), QStringLiteral("Créer des vignettes"), TSGeneral);
    CBOutlines = Bouton<QCheckBox>(QStringLiteral("CBOutlines"), QStringLiteral("Créer des Outlines"), TSGeneral);
    CBJpeg = Bouton<QCheckBox>(QStringLiteral("CBJpeg"), QStringLiteral("Convertir les images JPEG en BMP"), TSGeneral);
    // Those two belong to another kind of writer.
    CBOutlines->hide();
    // Hidden boxes are still filled by FormShow and read by BtnOKClick, so the writer's
    // CreateOutlines and ConvertJPEG values go round the dialog without the user seeing them.
    CBJpeg->hide();
    // The index is the writer's PageMode, from 0 Normal to 3 Plein écran.
    CBAffichage = Liste(QStringLiteral("CBAffichage"),
                        {QStringLiteral("Normal"), QStringLiteral("Signets"), QStringLiteral("Vignettes"),
                         QStringLiteral("Plein écran")},
                        TSGeneral);
    // The index is the writer's FontMode, eight entries numbered 0 to 7.
    CBPolice = Liste(QStringLiteral("CBPolice"),
                     {QStringLiteral("Utiliser les polices TrueType"), QStringLiteral("Inclure les polices TrueType"),
                      QStringLiteral("Inclure les polices TrueType de symboles"),
                      QStringLiteral("Polices Type 1 de base"),
                      QStringLiteral("Inclure des sous-ensembles par jeux de caractères"),
                      QStringLiteral("Inclure les caractères utilisés"), QStringLiteral("Créer des polices de type 3"),
                      QStringLiteral("Inclure les polices CID")},
                     TSGeneral);
    CBCID = Bouton<QCheckBox>(QStringLiteral("CBCID"),
                              QStringLiteral("Utiliser les identifications de caractère (CID)"), TSGeneral);
    // CBCID is hidden as well, yet its state still becomes CIDFontMode (1 when checked, 0
    // otherwise) on OK.
    CBCID->hide();
    CBPDFA = Bouton<QCheckBox>(QStringLiteral("CBPDFA"), QStringLiteral("Mode PDF/A"), TSGeneral);
    auto* texte = Nomme<QGroupBox>(QStringLiteral("GBTexte"), QStringLiteral("Texte ( conversion Outline )"),
                                   TSGeneral);
    RBJamais = Bouton<QRadioButton>(QStringLiteral("RBJamais"), QStringLiteral("Jamais"), texte);
    RBAutomatique = Bouton<QRadioButton>(QStringLiteral("RBAutomatique"), QStringLiteral("Automatique"), texte);
    RBToujours = Bouton<QRadioButton>(QStringLiteral("RBToujours"), QStringLiteral("Toujours"), texte);
    RBJamais->setChecked(true);
    {
        auto* c = new QVBoxLayout(compression);
        for (QWidget* w : {RBCsmAucune, RBCsmRapide, RBCsmTexte, RBCsmTexteRapide})
            c->addWidget(w);
        auto* t = new QVBoxLayout(texte);
        for (QWidget* w : {RBJamais, RBAutomatique, RBToujours})
            t->addWidget(w);
        // Rows with a caption label their widget; rows given a single widget span the full width.
        auto* f = new QFormLayout(TSGeneral);
        f->addRow(QStringLiteral("Fichier:"), EditFichier);
        f->addRow(compression);
        f->addRow(QStringLiteral("Encodage"), CBEncodage);
        f->addRow(QStringLiteral("Affichage"), CBAffichage);
        f->addRow(QStringLiteral("Police"), CBPolice);
        f->addRow(CBVignettes);
        f->addRow(CBOutlines);
        f->addRow(CBJpeg);
        f->addRow(CBCID);
        f->addRow(CBPDFA);
        f->addRow(texte);
    }

    // "Information": the program's own field cannot be changed; the producer
    // the user gives is written as the file's creator.
    TSInformation = Nomme<QWidget>(QStringLiteral("TSInformation"));
    // LabInfo1 and LabInfo2 start with these captions, but FormShow swaps them, so once shown the
    // read-only program field reads Producteur and EditProducteur reads Créateur.
    LabInfo1 = Etiquette(QStringLiteral("LabInfo1"), QStringLiteral("Créateur"), TSInformation);
    EditProgramme = Saisie(QStringLiteral("EditProgramme"), TSInformation);
    EditProgramme->setReadOnly(true);
    EditProgramme->setToolTip(QStringLiteral("Ce texte ne peut être modifié"));
    // Program name and version are built here only; nothing copies this field into the writer.
    EditProgramme->setText(NomLogiciel(TSoft::DV) + QStringLiteral(" / ") + TexteVersion(VersionLogiciel));
    LabInfo2 = Etiquette(QStringLiteral("LabInfo2"), QStringLiteral("Producteur"), TSInformation);
    EditProducteur = Saisie(QStringLiteral("EditProducteur"), TSInformation);
    EditAuteur = Saisie(QStringLiteral("EditAuteur"), TSInformation);
    EditTitre = Saisie(QStringLiteral("EditTitre"), TSInformation);
    EditSujet = Saisie(QStringLiteral("EditSujet"), TSInformation);
    EditMotsCles = Saisie(QStringLiteral("EditMotsCles"), TSInformation);
    {
        auto* f = new QFormLayout(TSInformation);
        f->addRow(LabInfo1, EditProgramme);
        f->addRow(LabInfo2, EditProducteur);
        f->addRow(QStringLiteral("Auteur"), EditAuteur);
        f->addRow(QStringLiteral("Titre"), EditTitre);
        f->addRow(QStringLiteral("Sujet"), EditSujet);
        f->addRow(QStringLiteral("Mots clés"), EditMotsCles);
    }

    // "Sécurité"
    TSSecurite = Nomme<QWidget>(QStringLiteral("TSSecurite"));
    CBEncrypter = Bouton<QCheckBox>(QStringLiteral("CBEncrypter"), QStringLiteral("Encrypter le fichier PDF"),
                                    TSSecurite);
    CBImpression = Bouton<QCheckBox>(QStringLiteral("CBImpression"), QStringLiteral("Autoriser l'impression"),
                                     TSSecurite);
    CBCopie = Bouton<QCheckBox>(QStringLiteral("CBCopie"), QStringLiteral("Autoriser la copie"), TSSecurite);
    CBChangements = Bouton<QCheckBox>(QStringLiteral("CBChangements"), QStringLiteral("Autoriser les changements"),
                                      TSSecurite);
    CBFormulaires = Bouton<QCheckBox>(QStringLiteral("CBFormulaires"), QStringLiteral("Autoriser les formulaires"),
                                      TSSecurite);
    EditMdpOuverture = Saisie(QStringLiteral("EditMdpOuverture"), TSSecurite);
    EditMdpDroits = Saisie(QStringLiteral("EditMdpDroits"), TSSecurite);
    // Both password fields are masked; FormShow loads them from UserPassword and OwnerPassword and
    // BtnOKClick stores them back.
    for (QLineEdit* e : {EditMdpOuverture, EditMdpDroits})
        e->setEchoMode(QLineEdit::Password);
    CB128 = Bouton<QCheckBox>(QStringLiteral("CB128"), QStringLiteral("Codage 128 bits"), TSSecurite);
    {
        auto* f = new QFormLayout(TSSecurite);
        f->addRow(CBEncrypter);
        for (QWidget* w : {CBImpression, CBCopie, CBChangements, CBFormulaires})
            f->addRow(w);
        f->addRow(QStringLiteral("Mot de passe d'ouverture"), EditMdpOuverture);
        f->addRow(QStringLiteral("Mot de passe d'accès aux droits"), EditMdpDroits);
        f->addRow(CB128);
    }

    // The order of addTab gives the indices 0 Général, 1 Information, 2 Sécurité, which Execute's
    // page choice relies on.
    PC->addTab(TSGeneral, QStringLiteral("Général"));
    PC->addTab(TSInformation, QStringLiteral("Information"));
    PC->addTab(TSSecurite, QStringLiteral("Sécurité"));

    BtnOK = Bouton(QStringLiteral("BtnOK"), QStringLiteral("OK"), this);
    // As the default button, OK is triggered by Enter in any line edit.
    BtnOK->setDefault(true);
    BtnFermer = Bouton(QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(BtnOK);
    boutons->addWidget(BtnFermer);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PC);
    l->addLayout(boutons);

    connect(BtnOK, &QPushButton::clicked, this, Garde([this] { BtnOKClick(); }));
    // Fermer goes straight to reject, so nothing is copied back into the writer.
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // Both toggles land in CBPDFAClick, whose result depends only on CBPDFA.
    connect(CBPDFA, &QCheckBox::toggled, this, Garde([this] { CBPDFAClick(); }));
    connect(CBCID, &QCheckBox::toggled, this, Garde([this] { CBPDFAClick(); }));
}

void TWPPDFPropertyForm::CBPDFAClick()
{
    // Hides rather than removes the tab, so its controls keep their state and BtnOKClick still
    // reads them while PDF/A is on.
    PC->setTabVisible(PC->indexOf(TSSecurite), !CBPDFA->isChecked());
}

void TWPPDFPropertyForm::FormShow()
{
    // The program's field is labelled as what it is in the file.
    LabInfo1->setText(QStringLiteral("Producteur"));
    LabInfo2->setText(QStringLiteral("Créateur"));
    // Without a writer the controls keep the constructor's defaults; the labels above are swapped
    // either way.
    if (!PDFPrinter)
        return;
    const TWPPDFPrinter& p = *PDFPrinter;
    EditFichier->setText(p.FileName);
    EditProducteur->setText(p.Info.Producer);
    EditAuteur->setText(p.Info.Author);
    EditTitre->setText(p.Info.Title);
    EditSujet->setText(p.Info.Subject);
    EditMotsCles->setText(p.Info.Keywords);
    // Values map to buttons out of screen order: 1 is Texte and 2 is Exécution rapide. Any other
    // value, for instance 3 or 7, checks Texte rapide, which BtnOKClick writes back as 3.
    switch (p.Compression) {
    case 0:
        RBCsmAucune->setChecked(true);
        break;
    case 1:
        RBCsmTexte->setChecked(true);
        break;
    case 2:
        RBCsmRapide->setChecked(true);
        break;
    default:
        RBCsmTexteRapide->setChecked(true);
        break;
    }
    // Clamping keeps out-of-range stored values selectable: Encoding 5 with three items gives
    // index 2, and -1 gives 0.
    CBEncodage->setCurrentIndex(std::clamp(p.Encoding, 0, CBEncodage->count() - 1));
    CBVignettes->setChecked(p.CreateThumbnails);
    CBOutlines->setChecked(p.CreateOutlines);
    CBJpeg->setChecked(p.ConvertJPEG);
    CBAffichage->setCurrentIndex(std::clamp(p.PageMode, 0, CBAffichage->count() - 1));
    CBPolice->setCurrentIndex(std::clamp(p.FontMode, 0, CBPolice->count() - 1));
    // Only 1 counts as 128-bit; any other Security value shows unchecked and is saved as 0 on OK.
    CB128->setChecked(p.Security == 1);
    // Each permission box reads its own bit, whether or not wpEncryptFile is set.
    CBEncrypter->setChecked(p.Encryption & wpEncryptFile);
    CBImpression->setChecked(p.Encryption & wpEnablePrinting);
    CBChangements->setChecked(p.Encryption & wpEnableChanging);
    CBCopie->setChecked(p.Encryption & wpEnableCopying);
    CBFormulaires->setChecked(p.Encryption & wpEnableForms);
    EditMdpOuverture->setText(p.UserPassword);
    EditMdpDroits->setText(p.OwnerPassword);
    CBCID->setChecked(p.CIDFontMode != 0);
    CBPDFA->setChecked(p.PDFAMode != 0);
    // If both outline bits are set, Toujours wins.
    if (p.Modes & wpTextOutlineAlways)
        RBToujours->setChecked(true);
    else if (p.Modes & wpTextOutlineAuto)
        RBAutomatique->setChecked(true);
    else
        RBJamais->setChecked(true);
    // setChecked above emits toggled only when the state actually changes, so this call applies
    // the loaded PDF/A state to the Sécurité tab even when it did not.
    CBPDFAClick();
}

// Copies every editable control into the writer, then accepts; with no writer it only accepts.
void TWPPDFPropertyForm::BtnOKClick()
{
    if (PDFPrinter) {
        TWPPDFPrinter& p = *PDFPrinter;
        p.Info.Producer = EditProducteur->text();
        p.Info.Author = EditAuteur->text();
        p.Info.Title = EditTitre->text();
        p.Info.Subject = EditSujet->text();
        p.Info.Keywords = EditMotsCles->text();
        // The information date is stamped with the moment OK is pressed, not taken from any
        // control.
        p.Info.Date = QDateTime::currentDateTime();
        // Inverse of FormShow's mapping: Aucune 0, Texte 1, Exécution rapide 2, otherwise 3.
        p.Compression = RBCsmAucune->isChecked() ? 0 : RBCsmTexte->isChecked() ? 1 : RBCsmRapide->isChecked() ? 2 : 3;
        p.Encoding = CBEncodage->currentIndex();
        p.CreateThumbnails = CBVignettes->isChecked();
        p.CreateOutlines = CBOutlines->isChecked();
        p.ConvertJPEG = CBJpeg->isChecked();
        p.PageMode = CBAffichage->currentIndex();
        p.FontMode = CBPolice->currentIndex();
        p.CIDFontMode = CBCID->isChecked() ? 1 : 0;
        p.PDFAMode = CBPDFA->isChecked() ? 1 : 0;
        // Only the two outline bits are rebuilt; every other bit in Modes keeps its value, and
        // Jamais leaves both cleared.
        p.Modes &= ~(wpTextOutlineAuto | wpTextOutlineAlways);
        if (RBAutomatique->isChecked())
            p.Modes |= wpTextOutlineAuto;
        else if (RBToujours->isChecked())
            p.Modes |= wpTextOutlineAlways;
        p.Security = CB128->isChecked() ? 1 : 0;
        // Rebuilt from zero, so permission bits survive only when encryption is checked. For
        // example, Impression and Copie checked without Encrypter give 0; with it they give
        // wpEncryptFile | wpEnablePrinting | wpEnableCopying.
        p.Encryption = 0;
        if (CBEncrypter->isChecked()) {
            p.Encryption = wpEncryptFile;
            if (CBImpression->isChecked())
                p.Encryption |= wpEnablePrinting;
            if (CBCopie->isChecked())
                p.Encryption |= wpEnableCopying;
            if (CBChangements->isChecked())
                p.Encryption |= wpEnableChanging;
            if (CBFormulaires->isChecked())
                p.Encryption |= wpEnableForms;
        }
        // Passwords are stored even when encryption is unchecked.
        p.UserPassword = EditMdpOuverture->text();
        p.OwnerPassword = EditMdpDroits->text();
    }
    accept();
}

// Runs the form on PDFPrinter and returns true only when OK accepted it; Fermer or closing the
// window gives false.
bool TWPPDFProperties::Execute(int AActivePageIndex, QWidget* AOwner)
{
    if (!PDFPrinter)
        throw EDravolin(QStringLiteral("PDFPrinter was not assigned"));
    // The form lives on the stack for this call; the writer is shared by pointer, so OK changes it
    // in place.
    TWPPDFPropertyForm form(AOwner);
    form.PDFPrinter = PDFPrinter;
    form.BtnOK->setText(ShowStartButton ? QStringLiteral("Commencer") : QStringLiteral("OK"));
    // FormShow must follow the PDFPrinter assignment, since it reads the writer through that
    // pointer.
    form.FormShow();
    // Only 1 opens Information; any other index, 2 included, opens Général, so Sécurité is never
    // the start page.
    form.PC->setCurrentIndex(AActivePageIndex == 1 ? 1 : 0);
    return ExecuterModal(form) == QDialog::Accepted;
}
