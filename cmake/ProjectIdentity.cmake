# Who the product is: the one place its name, maker, codes and version are set. The plug-in's
# formats, the package, the desktop documents and the code (through a generated header, see
# EngineLibrary.cmake) all take them from here; hosts and saved files rely on them, so they never
# change. The version itself is the VERSION file's one line.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../VERSION TORVELLE_VERSION LIMIT_COUNT 1)
set(TORVELLE_PRODUCT_NAME "Torvelle")
set(TORVELLE_COMPANY_NAME "Quorbit_Works")
set(TORVELLE_COMPANY_WEBSITE "https://quorbit-works.invalid")
set(TORVELLE_CONTACT "Quorbit_Works <packages@quorbit-works.invalid>")
set(TORVELLE_BUNDLE_ID "com.quorbitworks.torvelle")
set(TORVELLE_MANUFACTURER_CODE "Qwrk")
set(TORVELLE_PLUGIN_CODE "qwTv")
set(TORVELLE_LV2_URI "${TORVELLE_COMPANY_WEBSITE}/plugins/torvelle")
