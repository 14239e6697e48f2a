/*
 * Fills and reads the dialogs' alignment combo boxes, colours state panels and converts texts to
 * and from accelerator-marked captions. The alignment helpers rely on the item order
 * RemplirComboAlignement sets, index 0 left, 1 centre, 2 right.
 */
#include "foundation/ui/textesui.h"

#include "foundation/police.h"
#include "foundation/textes.h"

#include <QComboBox>
#include <QWidget>

void RemplirComboAlignement(QComboBox* combo)
{
    combo->addItems({QStringLiteral("Gauche"), QStringLiteral("Centré"), QStringLiteral("Droit")});
}

void SelectionnerAlignementCombo(int code, QComboBox* combo)
{
    switch (code) {
    case AlignGauche:
        combo->setCurrentIndex(0);
        break;
    case AlignCentre:
        combo->setCurrentIndex(1);
        break;
    case AlignDroite:
        combo->setCurrentIndex(2);
        break;
    default:
        break;
    }
}

// Any index other than 1 or 2, including -1 of an empty combo, reads as AlignGauche.
int AlignementDuCombo(const QComboBox* combo)
{
    switch (combo->currentIndex()) {
    case 2:
        return AlignDroite;
    case 1:
        return AlignCentre;
    default:
        return AlignGauche;
    }
}

void ColorerPanneauEtat(QWidget* panneau, int etat)
{
    TColor fond;
    TColor texte;
    bool gras;
    switch (etat) {
    case 1:
        fond = clBtnFace;
        texte = clBlack;
        gras = false;
        break;
    case 2:
        fond = clBtnFace;
        texte = clRed;
        gras = true;
        break;
    case 3:
        fond = 0x4959E9;
        texte = clBlack;
        gras = true;
        break;
    default:
        // Unknown states return before the palette or font is touched.
        return;
    }
    // The roles the panel paints with: a label placed on a toolbar (the main
    // window's status panels) paints with the button's roles, not the
    // window's.
    QPalette palette = panneau->palette();
    palette.setColor(panneau->backgroundRole(), CouleurVersQColor(fond));
    palette.setColor(panneau->foregroundRole(), CouleurVersQColor(texte));
    panneau->setPalette(palette);
    // Without auto-fill the background colour set above is not painted.
    panneau->setAutoFillBackground(true);
    QFont font = panneau->font();
    font.setBold(gras);
    panneau->setFont(font);
}

QString TexteEnLegende(const QString& texte)
{
    QString t = texte;
    // For example "A&B" becomes "A&&B", which the control shows as "A&B".
    return t.replace(u'&', QStringLiteral("&&"));
}

QString LegendeLisible(const QString& legende)
{
    QString t;
    t.reserve(legende.size());
    // For example "&&x&" gives "&x": the first mark keeps the second "&", "x" is copied, and the
    // trailing lone "&" ends the loop.
    for (qsizetype i = 0; i < legende.size(); ++i) {
        if (legende[i] == u'&') {
            // The mark goes; the character after it stays, a second "&"
            // included.
            if (++i >= legende.size())
                break;
        }
        t += legende[i];
    }
    return t;
}
