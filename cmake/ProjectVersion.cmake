# The product's version: the one place it is set. The plug-in's formats, the package, the manual
# pages and the code (through a generated header, see EngineLibrary.cmake) all take it from here.
set(TORVELLE_VERSION 1.1.0)
