// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusNotifierItem.h"

#include <QActionEvent>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QtEndian>
#include <optional>

namespace tindra::sni {

// Puts the tray icon and its menu on the session bus, where a panel reads and draws them. Start
// registers the bus types, makes one adaptor for the item and one for the menu, exports both and
// then gives the item's bus name to the panels' watcher. The panel's calls come back as signals of
// the item or as triggers of the QMenu's actions. The other way, a new icon, a new tooltip or a
// changed action goes out as a D-Bus signal. The structures here mirror the wire format, so the
// order in which their fields are written matters.
struct Pixmap
{
    int width = 0;
    int height = 0;
    QByteArray argb; // each pixel in network byte order
};
using Pixmaps = QList<Pixmap>;

struct ToolTip
{
    QString iconName;
    Pixmaps pixmaps;
    QString title;
    QString description;
};

// One item of the menu with what hangs below it, as GetLayout answers. A QList of its own type
// works as a member because the list keeps its elements on the heap.
struct MenuNode
{
    int id = 0;
    QVariantMap properties;
    QList<MenuNode> children;
};

struct MenuItem
{
    int id = 0;
    QVariantMap properties;
};
using MenuItems = QList<MenuItem>;

struct MenuItemRemoved
{
    int id = 0;
    QStringList names;
};
using MenuItemsRemoved = QList<MenuItemRemoved>;

struct MenuEvent
{
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using MenuEvents = QList<MenuEvent>;

} // namespace tindra::sni

// These stand at global scope, as the macro specialises a template of Qt's, and name the types in
// full. They make the types known to QVariant; RegisterTypes adds how they are marshalled.
Q_DECLARE_METATYPE(tindra::sni::Pixmap)
Q_DECLARE_METATYPE(tindra::sni::ToolTip)
Q_DECLARE_METATYPE(tindra::sni::MenuNode)
Q_DECLARE_METATYPE(tindra::sni::MenuItem)
Q_DECLARE_METATYPE(tindra::sni::MenuItemRemoved)
Q_DECLARE_METATYPE(tindra::sni::MenuEvent)

namespace tindra::sni {

// Each of the protocol's structures, its fields in order.
template <typename... Fields> QDBusArgument& Put(QDBusArgument& arg, const Fields&... fields)
{
    // The fold writes the fields from left to right, so the order of the arguments is the order on
    // the bus. Put and Take must be given the same order, or a reader would take one field for
    // another.
    arg.beginStructure();
    (arg << ... << fields);
    arg.endStructure();
    return arg;
}

template <typename... Fields> const QDBusArgument& Take(const QDBusArgument& arg, Fields&... fields)
{
    arg.beginStructure();
    (arg >> ... >> fields);
    arg.endStructure();
    return arg;
}

// Both operators are made from one field list, so writing and reading cannot drift apart. The list
// is written in terms of v, the parameter's name in both operators.
#define TINDRA_DBUS_STRUCT(Type, ...)                                                              \
    QDBusArgument& operator<<(QDBusArgument& arg, const Type& v)                                   \
    {                                                                                              \
        return Put(arg, __VA_ARGS__);                                                              \
    }                                                                                              \
    const QDBusArgument& operator>>(const QDBusArgument& arg, Type& v)                             \
    {                                                                                              \
        return Take(arg, __VA_ARGS__);                                                             \
    }

TINDRA_DBUS_STRUCT(Pixmap, v.width, v.height, v.argb)
TINDRA_DBUS_STRUCT(ToolTip, v.iconName, v.pixmaps, v.title, v.description)
TINDRA_DBUS_STRUCT(MenuItem, v.id, v.properties)
TINDRA_DBUS_STRUCT(MenuItemRemoved, v.id, v.names)
TINDRA_DBUS_STRUCT(MenuEvent, v.id, v.eventId, v.data, v.timestamp)
#undef TINDRA_DBUS_STRUCT

// A node's children go as variants, each holding a node, as the menu's
// protocol nests them.
QDBusArgument& operator<<(QDBusArgument& arg, const MenuNode& node)
{
    arg.beginStructure();
    arg << node.id << node.properties;
    // The element type is given up front because an array's signature must be known even when no
    // child follows, as for a plain item.
    arg.beginArray(QMetaType::fromType<QDBusVariant>());
    for (const MenuNode& child : node.children)
        arg << QDBusVariant(QVariant::fromValue(child));
    arg.endArray();
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, MenuNode& node)
{
    arg.beginStructure();
    arg >> node.id >> node.properties;
    arg.beginArray();
    // The node passed in may already hold children; without this the ones read would be added
    // after them.
    node.children.clear();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        // Unwraps the variant and reads the node within, which runs this operator again for the
        // next level down. The recursion ends at a node whose array is empty.
        node.children << qdbus_cast<MenuNode>(child.variant());
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

namespace {

void RegisterTypes()
{
    // A function's static is initialised once, so further calls cost nothing and register nothing
    // twice. This has to run before the adaptors are exported, since QtDBus needs the types'
    // signatures to offer the members that use them.
    static const bool registered = [] {
        qDBusRegisterMetaType<Pixmap>();
        qDBusRegisterMetaType<Pixmaps>();
        qDBusRegisterMetaType<ToolTip>();
        qDBusRegisterMetaType<MenuNode>();
        qDBusRegisterMetaType<MenuItem>();
        qDBusRegisterMetaType<MenuItems>();
        qDBusRegisterMetaType<MenuItemRemoved>();
        qDBusRegisterMetaType<MenuItemsRemoved>();
        qDBusRegisterMetaType<MenuEvent>();
        qDBusRegisterMetaType<MenuEvents>();
        return true;
    }();
    Q_UNUSED(registered);
}

// The picture at each size it is drawn at, so that a panel picks the size it
// shows rather than scaling another.
Pixmaps PixmapsOf(const QIcon& icon)
{
    QList<QSize> sizes = icon.availableSizes();
    // An icon that can be drawn at any size may name none, so common panel sizes stand in.
    if (sizes.isEmpty())
        sizes = {QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    Pixmaps pixmaps;
    for (const QSize& size : sizes) {
        // Larger than any panel draws an icon, and costly on every read.
        if (size.width() > 128)
            continue;
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        Pixmap pixmap{image.width(), image.height(), QByteArray()};
        // Four bytes a pixel with no padding between the rows: a 22 by 22 picture takes 22 * 22 *
        // 4 = 1936 bytes. The product is formed as qsizetype, not int.
        pixmap.argb.resize(qsizetype(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            // Rows are fetched one by one because QImage may pad them, while the output runs on
            // without gaps.
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            // A pixel is a 32-bit word 0xAARRGGBB in the machine's own order. Swapped to
            // big-endian, 0x80FF0000 goes out as the bytes 80 FF 00 00: alpha, red, green, blue.
            for (int x = 0; x < image.width(); ++x)
                *out++ = qToBigEndian(line[x]);
        }
        pixmaps << pixmap;
    }
    return pixmaps;
}

// The menu's mnemonic is an underscore where Qt's is an ampersand.
QString MenuLabel(const QString& text)
{
    // "&Stop" becomes "_Stop", "Save && Exit" becomes "Save & Exit", and the plain underscore in
    // "a_b" is doubled to "a__b" so that it is not taken for a mnemonic. An ampersand at the very
    // end has no letter to mark and stays as it is.
    QString label;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('&') && i + 1 < text.size()) {
            label +=
                text[++i] == QLatin1Char('&') ? QStringLiteral("&") : QStringLiteral("_") + text[i];
        } else if (c == QLatin1Char('_'))
            label += QStringLiteral("__");
        else
            label += c;
    }
    return label;
}

} // namespace

// The item as the panel sees it. The properties are read from the TStatusNotifierItem when asked
// for, except the pixmaps, which are kept until the icon changes. The properties alone do not tell
// a panel of a change; it learns of one by the New... signals.
class ItemAdaptor final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(QList<tindra::sni::Pixmap> IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ none)
    Q_PROPERTY(QList<tindra::sni::Pixmap> OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ none)
    Q_PROPERTY(QList<tindra::sni::Pixmap> AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ none)
    Q_PROPERTY(tindra::sni::ToolTip ToolTip READ toolTip)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)

public:
    explicit ItemAdaptor(TStatusNotifierItem* item) : QDBusAbstractAdaptor(item), item_(item)
    {
        connect(item, &TStatusNotifierItem::IconChanged, this, [this] {
            // The kept pixmaps must go before NewIcon is sent, or a panel reading at once would
            // get the old picture. The tooltip is announced as well because it carries the icon's
            // name.
            pixmaps_.reset();
            emit NewIcon();
            emit NewToolTip();
        });
        connect(item, &TStatusNotifierItem::ToolTipChanged, this, &ItemAdaptor::NewToolTip);
    }

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QCoreApplication::applicationName(); }
    QString title() const { return QCoreApplication::applicationName(); }
    // Never "NeedsAttention": the ring has its window and its notification, and
    // a panel would keep the item marked after the ring.
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString iconName() const { return item_->Icon().name(); }
    QList<tindra::sni::Pixmap> iconPixmap() const
    {
        // Drawn at the first read and kept, as a panel may read the property often and each read
        // would otherwise draw and convert all the sizes. An empty result is kept too, as the
        // optional tells "not drawn yet" from "no pictures".
        if (!pixmaps_)
            pixmaps_ = PixmapsOf(item_->Icon());
        return *pixmaps_;
    }
    QString none() const { return {}; }
    QList<tindra::sni::Pixmap> noPixmaps() const { return {}; }
    // The program's name as the title; the text, the next alarm or the ringing
    // one on its lines, as the description a panel draws beneath it.
    tindra::sni::ToolTip toolTip() const
    {
        return {iconName(), {}, QCoreApplication::applicationName(), item_->ToolTip()};
    }
    // Must be the path at which Start exports the menu's node, or the panel finds no menu there.
    QDBusObjectPath menu() const { return QDBusObjectPath(QStringLiteral("/MenuBar")); }
    // False tells the panel that the item takes a click itself, through Activate, rather than only
    // opening its menu.
    bool itemIsMenu() const { return false; }

public slots:
    void Activate(int, int) { emit item_->Activate(); }
    void SecondaryActivate(int, int) { emit item_->SecondaryActivate(); }
    // The panel opens the exported menu itself.
    void ContextMenu(int, int) {}
    void Scroll(int, const QString&) {}

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    TStatusNotifierItem* item_;
    mutable std::optional<Pixmaps> pixmaps_;
};

// The tray's menu as the panel draws it. Each action has a number for as long
// as it is in the menu; the menu itself is 0. A change to an item is sent as
// its new properties, a change to the items as a new layout.
class MenuAdaptor final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    MenuAdaptor(QObject* node, QMenu& menu) : QDBusAbstractAdaptor(node), menu_(menu)
    {
        // Only the top menu is watched from the start. A submenu joins when its node is first
        // built or its action changes.
        Watch(&menu_);
        // Single-shot, so that a run of changes gives one LayoutUpdated. The revision goes up
        // before it is sent: it starts at 1, so the first signal carries 2, and GetLayout then
        // answers 2 as well. The 0 names the whole menu as changed.
        layoutChanged_.setSingleShot(true);
        connect(&layoutChanged_, &QTimer::timeout, this,
                [this] { emit LayoutUpdated(++revision_, 0); });
    }

    uint version() const { return 3; }
    QString textDirection() const
    {
        return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                     : QStringLiteral("ltr");
    }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public slots:
    // QtDBus sends the return value as the first result and the non-const reference as the second,
    // so the reply is the revision and then the layout. The list of wanted property names is left
    // unused; each node carries all its properties.
    uint GetLayout(int parentId, int recursionDepth, const QStringList&,
                   tindra::sni::MenuNode& layout)
    {
        if (parentId == 0) {
            layout = {0, {{QStringLiteral("children-display"), QStringLiteral("submenu")}}, {}};
            AddChildren(layout, &menu_, recursionDepth);
        } else if (QAction* action = ActionOf(parentId)) {
            layout = NodeOf(action, recursionDepth);
        } else
            layout = {parentId, {}, {}}; // gone since the panel's last layout: none
        return revision_;
    }

    QList<tindra::sni::MenuItem> GetGroupProperties(const QList<int>& ids, const QStringList&)
    {
        MenuItems items;
        // A number whose action has gone is left out of the answer. So is 0, which stands for the
        // menu and has no action.
        for (int id : ids)
            if (QAction* action = ActionOf(id))
                items << MenuItem{id, PropertiesOf(action)};
        return items;
    }

    QDBusVariant GetProperty(int id, const QString& name)
    {
        QAction* action = ActionOf(id);
        return QDBusVariant(action ? PropertiesOf(action).value(name) : QVariant(QString()));
    }

    void Event(int id, const QString& eventId, const QDBusVariant&, uint)
    {
        // The panel may act on an older layout, so the number may name nothing now, or an item
        // disabled since; a click on either is dropped. The action is also the timer's context:
        // should it be deleted before the timer fires, nothing is triggered.
        QAction* action = ActionOf(id);
        if (eventId == QLatin1String("clicked") && action && action->isEnabled() &&
            !action->isSeparator()) {
            // After the panel has its answer: Exit ends the program.
            QTimer::singleShot(0, action, &QAction::trigger);
        } else if (eventId == QLatin1String("closed")) {
            // The panel draws the menu, so the QMenu itself never opens or closes here. Its
            // signals are sent by hand so that whatever is connected to them runs as for a menu on
            // the screen.
            if (QMenu* menu = MenuOf(id))
                emit menu->aboutToHide();
        }
    }

    QList<int> EventGroup(const QList<tindra::sni::MenuEvent>& events)
    {
        QList<int> unknown;
        for (const MenuEvent& event : events) {
            // The menu's own number 0 has no action, so it is let through by name; otherwise
            // "closed" for the whole menu would be reported as unknown.
            if (event.id != 0 && !ActionOf(event.id))
                unknown << event.id;
            else
                Event(event.id, event.eventId, event.data, event.timestamp);
        }
        return unknown;
    }

    // The tray's items are set as the menu opens (Stop and Snooze enabled while
    // an alarm rings, the snooze lengths); the changes follow as signals.
    bool AboutToShow(int id)
    {
        if (QMenu* menu = MenuOf(id))
            emit menu->aboutToShow();
        return false;
    }

    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& unknown)
    {
        // The returned list is the reply's first result, unknown its second. The first stays
        // empty, in line with AboutToShow's false.
        unknown.clear();
        for (int id : ids) {
            if (id != 0 && !ActionOf(id))
                unknown << id;
            else
                AboutToShow(id);
        }
        return {};
    }

signals:
    void LayoutUpdated(uint revision, int parent);
    void ItemsPropertiesUpdated(const QList<tindra::sni::MenuItem>& updated,
                                const QList<tindra::sni::MenuItemRemoved>& removed);
    void ItemActivationRequested(int id, uint timestamp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
            if (event->type() == QEvent::ActionRemoved)
                Forget(static_cast<QActionEvent*>(event)->action());
            // A timer of 0 fires when control is back in the event loop, and starting it again
            // only restarts it. Clearing a submenu and adding five entries in one go thus sends
            // one new layout, not one for each step.
            layoutChanged_.start(0);
            break;
        case QEvent::ActionChanged: {
            QAction* action = static_cast<QActionEvent*>(event)->action();
            // An action without a number has not been sent in a layout, so there is nothing for
            // the panel to update.
            if (ids_.contains(action)) {
                // The change may be that the action was given a submenu, whose own changes must be
                // followed from now on.
                if (action->menu())
                    Watch(action->menu());
                emit ItemsPropertiesUpdated({MenuItem{ids_.value(action), PropertiesOf(action)}},
                                            {});
            }
            break;
        }
        default:
            break;
        }
        // The event is only looked at; passing it on lets the menu handle it as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    void Watch(QMenu* menu)
    {
        // NodeOf comes here each time a layout is built. Without this check each pass would add
        // another connection to destroyed.
        if (watched_.contains(menu))
            return;
        watched_.insert(menu);
        menu->installEventFilter(this);
        // Only the address is used, as the menu is already being destroyed. Were it kept, a later
        // menu at the same address would be taken for one already watched.
        connect(menu, &QObject::destroyed, this, [this, menu] { watched_.remove(menu); });
    }

    int IdOf(QAction* action)
    {
        auto found = ids_.constFind(action);
        if (found != ids_.constEnd())
            return *found;
        // Counting up before use makes the first number 1 and leaves 0 to the menu. Numbers are
        // not used again: an action removed and added back gets a new one, so a late click with
        // the old number finds nothing.
        const int id = ++lastId_;
        ids_.insert(action, id);
        actions_.insert(id, action);
        return id;
    }

    // For an action without a number take gives 0, under which actions_ holds nothing, so the
    // removal does no harm.
    void Forget(QAction* action) { actions_.remove(ids_.take(action)); }

    // Null for an unknown number, and also for an action deleted meanwhile, as the QPointer clears
    // itself.
    QAction* ActionOf(int id) const { return actions_.value(id).data(); }

    QMenu* MenuOf(int id) const
    {
        if (id == 0)
            return &menu_;
        QAction* action = ActionOf(id);
        return action ? action->menu() : nullptr;
    }

    static QVariantMap PropertiesOf(const QAction* action)
    {
        if (action->isSeparator())
            return {{QStringLiteral("type"), QStringLiteral("separator")},
                    {QStringLiteral("visible"), action->isVisible()}};
        // Enabled and visible go every time, so that a change back to the
        // default needs no list of removed properties.
        QVariantMap properties{{QStringLiteral("label"), MenuLabel(action->text())},
                               {QStringLiteral("enabled"), action->isEnabled()},
                               {QStringLiteral("visible"), action->isVisible()}};
        if (action->menu())
            properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        if (action->isCheckable()) {
            // An exclusive group lets one of its actions be checked at a time, which a panel shows
            // as radio buttons; any other checkable action gets a check mark.
            properties.insert(QStringLiteral("toggle-type"),
                              action->actionGroup() && action->actionGroup()->isExclusive()
                                  ? QStringLiteral("radio")
                                  : QStringLiteral("checkmark"));
            properties.insert(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
        }
        return properties;
    }

    MenuNode NodeOf(QAction* action, int depth)
    {
        MenuNode node{IdOf(action), PropertiesOf(action), {}};
        if (QMenu* sub = action->menu()) {
            Watch(sub);
            AddChildren(node, sub, depth);
        }
        return node;
    }

    // A depth of -1 is the whole tree.
    void AddChildren(MenuNode& node, QMenu* menu, int depth)
    {
        // With a depth of 1 the items come without their own children: NodeOf gets 0 and stops
        // here. From -1 the count goes to -2, -3 and on, so it does not meet 0 and the whole tree
        // is built.
        if (depth == 0)
            return;
        for (QAction* action : menu->actions())
            node.children << NodeOf(action, depth - 1);
    }

    QMenu& menu_;
    // ids_ and actions_ are the two directions of one mapping and change together, in IdOf and
    // Forget. The key here is a bare address, used for lookup only; the action is reached through
    // the QPointer.
    QHash<QAction*, int> ids_;
    QHash<int, QPointer<QAction>> actions_;
    QSet<QMenu*> watched_;
    int lastId_ = 0;
    uint revision_ = 1;
    QTimer layoutChanged_;
};

} // namespace tindra::sni

namespace tindra {

namespace {
// Serves as both the bus name and the interface of the call in Register, and as the name whose
// appearance Start waits for.
const QString Watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
} // namespace

TStatusNotifierItem::TStatusNotifierItem(QMenu& menu, QObject* parent)
    : QObject(parent), menu_(menu)
{}

void TStatusNotifierItem::SetIcon(const QIcon& icon)
{
    icon_ = icon;
    emit IconChanged();
}

void TStatusNotifierItem::SetToolTip(const QString& text)
{
    // The same text again sends nothing, so a caller may set it as often as it likes without
    // making the panel read it anew.
    if (text == toolTip_)
        return;
    toolTip_ = text;
    emit ToolTipChanged();
}

void TStatusNotifierItem::Start()
{
    if (started_)
        return;
    started_ = true;
    sni::RegisterTypes();
    // QtDBus finds adaptors among the children of the exported object, so both are made before
    // registerObject. The item or the node owns them, hence no pointer is kept.
    new sni::ItemAdaptor(this);
    // The menu has an object of its own because its path differs from the item's, and
    // ExportAdaptors offers an object's adaptors together at one path.
    auto* menuNode = new QObject(this);
    new sni::MenuAdaptor(menuNode, menu_);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name the panels' watcher knows the item by, one per process.
    service_ =
        QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    // The checks run in order and stop at the first failure. The watcher is told of the item only
    // after all three succeed, as a panel may read the item and its menu as soon as it hears of
    // them.
    if (!bus.registerService(service_) ||
        !bus.registerObject(QStringLiteral("/StatusNotifierItem"), this,
                            QDBusConnection::ExportAdaptors) ||
        !bus.registerObject(QStringLiteral("/MenuBar"), menuNode,
                            QDBusConnection::ExportAdaptors)) {
        qWarning("%s", qUtf8Printable(tr("Tindra cannot put its tray icon on the session bus: %1")
                                          .arg(bus.lastError().message())));
        return;
    }
    // A panel started or restarted after the program gets the item too.
    auto* watcher =
        new QDBusServiceWatcher(Watcher, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TStatusNotifierItem::Register);
    // The service watcher reports only registrations from now on, so a panel already running has
    // to be told here.
    Register();
}

void TStatusNotifierItem::Register()
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(Watcher, QStringLiteral("/StatusNotifierWatcher"), Watcher,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << service_;
    // Sent without waiting, so a slow or absent panel does not hold up the program. The answer
    // comes to the lambda below, which frees the call's watcher once it is done.
    auto* pending =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* done) {
                // No watcher yet is no fault: the item registers as one appears.
                if (done->isError() && done->error().type() != QDBusError::ServiceUnknown)
                    qWarning("%s", qUtf8Printable(tr("The panel refused Tindra's tray icon: %1")
                                                      .arg(done->error().message())));
                done->deleteLater();
            });
}

} // namespace tindra

#include "StatusNotifierItem.moc"
