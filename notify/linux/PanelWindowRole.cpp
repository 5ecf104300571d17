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

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

void markAsNotificationWindow(QWidget& window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());

  // Qt knows no notification type for a widget: it would call a Qt::Tool a utility window, which taskbars list.
  const xcb_atom_t type = internAtom(connection, "_NET_WM_WINDOW_TYPE");
  const xcb_atom_t notification = internAtom(connection, "_NET_WM_WINDOW_TYPE_NOTIFICATION");
  const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
  const xcb_atom_t skips[] = {internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                              internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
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
    if (skip != XCB_ATOM_NONE && std::find(states.begin(), states.end(), skip) == states.end()) states.push_back(skip);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(connection);
}

}  // namespace lunvik
