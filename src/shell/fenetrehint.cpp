/*
 * A frameless tooltip window that shows one of three things. It can show a plain text on a pale
 * yellow ground, or the drawn preview of a symbol file that exists. For a symbol file that is
 * missing, it shows an orange notice naming the file and its folder. Each Montrer method sets the
 * mode and content, then Placer clamps the rectangle to a screen's free area and shows it;
 * paintEvent draws from those fields.
 */
#include "shell/fenetrehint.h"

#include "foundation/fichiers.h"
#include "model/canvaspainter.h"
#include "schematic/dessinsymbole.h"
#include "schematic/symbole.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

const QColor CouleurHintAbsent(0xFF, 0xAA, 0x00);  // $00AAFF in the program's colour order
const QColor CouleurHint(0xFF, 0xFF, 0x80);        // $80FFFF

}  // namespace

// Shown without taking focus and letting clicks pass through, so the window below keeps working
// while the hint is up.
TFenetreHint::TFenetreHint(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FenetreHint"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Bottom and right are fixed before left and top, so a rectangle larger than the zone keeps its
// top-left inside; e.g. right edge 1969 in a zone ending at 1919 moves left by 50.
QRect TFenetreHint::GarderDansZone(QRect r, const QRect& zone)
{
    if (r.bottom() > zone.bottom())
        r.moveBottom(zone.bottom());
    if (r.right() > zone.right())
        r.moveRight(zone.right());
    if (r.left() < zone.left())
        r.moveLeft(zone.left());
    if (r.top() < zone.top())
        r.moveTop(zone.top());
    return r;
}

void TFenetreHint::Placer(QRect r)
{
    // Falls back to the primary screen when the point is on none; with no screen at all the
    // rectangle is used unclamped.
    QScreen* ecran = QGuiApplication::screenAt(r.topLeft());
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    if (ecran)
        r = GarderDansZone(r, ecran->availableGeometry());
    setGeometry(r);
    show();
    raise();
    update();
}

void TFenetreHint::MontrerSymbole(const QString& AFichier, const QRect& ABoutonGlobal)
{
    FSpecialPaint = true;
    FFichier = AFichier;
    FTexte.clear();
    FTrouve = QFileInfo(AFichier).isFile();
    // 120×150 fits the preview; 540×60 fits the three 18-pixel text lines of the missing-file
    // notice, placed 50 pixels right of the button and 5 below it.
    const QSize taille = FTrouve ? QSize(120, 150) : QSize(540, 60);
    Placer(QRect(QPoint(ABoutonGlobal.left() + 50, ABoutonGlobal.bottom() + 1 + 4), taille));
}

void TFenetreHint::MontrerTexte(const QString& ATexte, QSize ATaille, QPoint APosition)
{
    FSpecialPaint = false;
    FFichier.clear();
    FTexte = ATexte;
    Placer(QRect(APosition, ATaille));
}

void TFenetreHint::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!FSpecialPaint) {
        p.fillRect(rect(), CouleurHint);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setFont(font());
        p.drawText(rect().adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop, FTexte);
        return;
    }
    if (FTrouve) {
        p.fillRect(rect(), Qt::white);
        // A damaged file shows an empty hint: a hint never reports.
        try {
            TSymbole s;
            s.LireFichier(FFichier);
            TCanvasPainter canvas(p);
            DessinerSymboleApercu(canvas, s, TPoint(0, 10), TPoint(120, 150), TPoint(0, 0), false);
        } catch (...) {
        }
        return;
    }
    p.fillRect(rect(), CouleurHintAbsent);
    p.setPen(Qt::black);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    const auto ecrire = [&](int y, const QString& t) {
        p.drawText(QRect(0, y, width(), 18), Qt::AlignLeft | Qt::AlignTop, t);
    };
    ecrire(2, ExtraireNomFichier(FFichier) + QStringLiteral(": ")
                  + QStringLiteral("Fichier non trouvé, dans le dossier") + QStringLiteral(": "));
    f.setBold(false);
    p.setFont(f);
    ecrire(20, ExtraireDossier(FFichier));
    ecrire(38, QStringLiteral("( Menu Outils/Option/ Onglet Symbole pour configurer )"));
}
