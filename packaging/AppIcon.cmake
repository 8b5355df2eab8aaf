# The application's identity on the desktop, shared by the install rules and
# the window build (which can include this file to use the icon as its
# window icon and the id as its desktop file name).
set(SIFRY_APP_ID "cz.sifry.Sifry" CACHE INTERNAL "Reverse-DNS id of the desktop application")
set(SIFRY_APP_ICON_SVG "${CMAKE_CURRENT_LIST_DIR}/icons/${SIFRY_APP_ID}.svg"
    CACHE INTERNAL "Scalable application icon")
