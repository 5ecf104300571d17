/*
 * Speaks to the X server over Qt's own xcb connection, to find the notification windows on screen
 * and to mark the panel as one of them. Both public functions first look for that connection and
 * do nothing on another platform. They meet in the window type property: one writes it on the
 * panel, the other searches for it, which is why the search has to leave the panel out. Each query
 * waits for its reply, and a window may vanish between two of them, so a missing reply is treated
 * as an ordinary case.
 */
#include "notify/PanelWindowRole.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>

namespace lunvik {

namespace {

// xcb allocates replies with malloc and leaves freeing them to the caller. A null reply is fine,
// as unique_ptr then skips the deleter.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only when
// the request fails.
xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// A window may list several types, so a match anywhere among the first 16 counts. The length in
// the request is in 32-bit units, one per atom.
bool isNotification(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type, xcb_atom_t notification) {
  const ReplyPtr<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, type, XCB_ATOM_ATOM, 0, 16), nullptr),
      &std::free);
  // A window without the property still gets a reply, with no type and format 0, and is turned
  // away here.
  if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: 8 bytes hold two atoms.
  const auto* end = atoms + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t);
  return std::find(atoms, end, notification) != end;
}

bool isViewable(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyPtr<xcb_get_window_attributes_reply_t> reply(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Copies the ids out, since the reply that holds them is freed on return. Empty when the window is
// gone.
std::vector<xcb_window_t> childrenOf(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyPtr<xcb_query_tree_reply_t> reply(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
  if (!reply) return {};
  const xcb_window_t* children = xcb_query_tree_children(reply.get());
  return {children, children + xcb_query_tree_children_length(reply.get())};
}

}  // namespace

std::vector<QRect> notificationBubbles(const QWidget& window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return {};
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t type = internAtom(connection, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t notification = internAtom(connection, "_NET_WM_WINDOW_TYPE_NOTIFICATION");
  if (type == XCB_ATOM_NONE || notification == XCB_ATOM_NONE) return {};
  // Calling winId on a widget without a native window would create one, so it is asked only once
  // that exists. Otherwise 0 stands in, which is no window's id.
  const xcb_window_t own = window.testAttribute(Qt::WA_WState_Created) ? static_cast<xcb_window_t>(window.winId()) : 0;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const qreal ratio = window.devicePixelRatioF() > 0 ? window.devicePixelRatioF() : 1.0;

  std::vector<QRect> bubbles;
  // Bubbles of their own (override-redirect) are the root's children; managed ones sit one deeper, in their frame.
  for (const xcb_window_t top : childrenOf(connection, root)) {
    if (!isViewable(connection, top)) continue;
    std::vector<xcb_window_t> candidates{top};
    // An unmarked top-level window may be a frame, so its direct children are tried instead; the
    // search goes no deeper.
    if (!isNotification(connection, top, type, notification)) candidates = childrenOf(connection, top);
    for (const xcb_window_t candidate : candidates) {
      if (candidate == own || !isNotification(connection, candidate, type, notification)) continue;
      const ReplyPtr<xcb_get_geometry_reply_t> geometry(
          xcb_get_geometry_reply(connection, xcb_get_geometry(connection, candidate), nullptr), &std::free);
      // The geometry's own position is relative to the parent, which may be a frame, so the corner
      // is translated to the root and only the size is taken from the geometry.
      const ReplyPtr<xcb_translate_coordinates_reply_t> origin(
          xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, candidate, root, 0, 0),
                                          nullptr),
          &std::free);
      if (!geometry || !origin) continue;
      // Rounded outwards, so that the bubble is fully covered. At ratio 1.5, x 2401 and width 400
      // span 1600.67 to 1867.33, which becomes 1600 to 1868.
      bubbles.emplace_back(
          QRectF(origin->dst_x / ratio, origin->dst_y / ratio, geometry->width / ratio, geometry->height / ratio)
              .toAlignedRect());
      // One bubble for each top-level window is enough.
      break;
    }
  }
  return bubbles;
}

void markAsNotificationWindow(QWidget& window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  // Creates the native window if there is none yet, so that the properties have a window to go on
  // before the first map.
  const auto id = static_cast<xcb_window_t>(window.winId());

  // Qt knows no notification type for a widget: it would call a Qt::Tool a utility window, which taskbars list.
  const xcb_atom_t type = internAtom(connection, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t notification = internAtom(connection, "_NET_WM_WINDOW_TYPE_NOTIFICATION");
  const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
  const xcb_atom_t skips[] = {internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                              internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  // A missing skip atom does not stop the marking; it is left out further down.
  if (type == XCB_ATOM_NONE || notification == XCB_ATOM_NONE || state == XCB_ATOM_NONE) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, type, XCB_ATOM_ATOM, 32, 1, &notification);

  // A window manager takes the initial states from an unmapped window and drops the property when the window is
  // withdrawn, so they are added anew before each map, beside the states Qt itself sets (kept above).
  std::vector<xcb_atom_t> states;
  const ReplyPtr<xcb_get_property_reply_t> current(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr),
      &std::free);
  if (current && current->type == XCB_ATOM_ATOM && current->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
    states.assign(atoms, atoms + xcb_get_property_value_length(current.get()) / sizeof(xcb_atom_t));
  }
  for (xcb_atom_t skip : skips) {
    // Added only when absent, so that repeated calls do not pile up duplicates. The write below
    // replaces the whole list, so it must carry the states read above too.
    if (skip != XCB_ATOM_NONE && std::find(states.begin(), states.end(), skip) == states.end()) states.push_back(skip);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  // Property changes have no reply to wait for and could otherwise linger in xcb's output buffer.
  xcb_flush(connection);
}

}  // namespace lunvik
