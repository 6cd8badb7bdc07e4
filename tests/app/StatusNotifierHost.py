#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop's tray as Wayland desktops offer it: a StatusNotifierWatcher with a
host on the session bus, which Qt hands its tray icon to. Also the user's hand on
that tray: the icon's menu items are clicked over D-Bus, as a panel does.

  StatusNotifierHost.py serve ITEMS_FILE   # run the watcher; registered items go to the file
  StatusNotifierHost.py click ITEM LABEL   # click the menu entry LABEL of item "service/path"
  StatusNotifierHost.py props ITEM         # print the item's Title, IconName and ToolTip as JSON
"""
import json
import sys

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
INTROSPECTION = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""


def serve(items_file):
    items = []
    node = Gio.DBusNodeInfo.new_for_xml(INTROSPECTION)

    def on_call(conn, sender, path, iface, method, params, invocation):
        if method == "RegisterStatusNotifierItem":
            (name,) = params.unpack()
            # Qt registers by object path or by its unique bus name.
            item = f"{sender}{name}" if name.startswith("/") else f"{name}/StatusNotifierItem"
            items.append(item)
            with open(items_file, "a") as f:
                f.write(item + "\n")
            conn.emit_signal(None, "/StatusNotifierWatcher", WATCHER,
                             "StatusNotifierItemRegistered", GLib.Variant("(s)", (item,)))
        invocation.return_value(None)

    def on_get(conn, sender, path, iface, prop):
        return {
            "RegisteredStatusNotifierItems": GLib.Variant("as", items),
            "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
            "ProtocolVersion": GLib.Variant("i", 0),
        }[prop]

    def on_bus(conn, name):
        conn.register_object("/StatusNotifierWatcher", node.interfaces[0], on_call, on_get, None)

    Gio.bus_own_name(Gio.BusType.SESSION, WATCHER, Gio.BusNameOwnerFlags.NONE, on_bus, None,
                     lambda *a: sys.exit("could not own " + WATCHER))
    GLib.MainLoop().run()


def item_property(bus, item, name):
    service, _, path = item.partition("/")
    return bus.call_sync(service, "/" + path, "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", name)),
                         GLib.VariantType("(v)"), 0, 5000, None).unpack()[0]


def props(item):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    _, _, title, description = item_property(bus, item, "ToolTip")
    print(json.dumps({"Title": item_property(bus, item, "Title"),
                      "IconName": item_property(bus, item, "IconName"),
                      # The sizes of the pictures whose bytes are all there.
                      "IconPixmap": [w for w, h, data in item_property(bus, item, "IconPixmap")
                                     if w == h and len(data) == w * h * 4],
                      "ToolTip": {"title": title, "description": description}}))


def click(item, label):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    service, _, path = item.partition("/")
    menu = item_property(bus, item, "Menu")
    # A panel asks the program to ready the menu before it draws it.
    bus.call_sync(service, menu, "com.canonical.dbusmenu", "AboutToShow", GLib.Variant("(i)", (0,)),
                  GLib.VariantType("(b)"), 0, 5000, None)
    _, layout = bus.call_sync(service, menu, "com.canonical.dbusmenu", "GetLayout",
                              GLib.Variant("(iias)", (0, -1, [])),
                              GLib.VariantType("(u(ia{sv}av))"), 0, 5000, None).unpack()

    def find(node):
        ident, props, children = node
        if props.get("label", "").replace("&", "") == label:
            if not props.get("enabled", True):
                sys.exit(f"the menu entry {label!r} is disabled")
            return ident
        for child in children:
            found = find(child)
            if found is not None:
                return found
        return None

    ident = find(layout)
    if ident is None:
        sys.exit(f"no menu entry {label!r}")
    bus.call_sync(service, menu, "com.canonical.dbusmenu", "Event",
                  GLib.Variant("(isvu)", (ident, "clicked", GLib.Variant("s", ""), 0)),
                  None, 0, 5000, None)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "serve":
        serve(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "click":
        click(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "props":
        props(sys.argv[2])
    else:
        sys.exit(__doc__)
