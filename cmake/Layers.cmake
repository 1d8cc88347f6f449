# The game's layers, lowest first: each folder is one library and may include only the folders
# it names here. The list is read twice: to link the libraries (so a missing edge fails to
# link) and by CheckLayers.cmake, which fails the build on any include that reaches upwards.
# docs/architecture.md explains the rules.
set(ZORVIK_LAYERS engine platform shell racemodel vehicle bike opponents ads frontend race scenes app)

set(ZORVIK_DEPS_engine "")
set(ZORVIK_DEPS_platform engine)
set(ZORVIK_DEPS_shell engine platform)
set(ZORVIK_DEPS_racemodel engine shell)
set(ZORVIK_DEPS_vehicle engine)
set(ZORVIK_DEPS_bike engine platform shell racemodel vehicle)
set(ZORVIK_DEPS_opponents engine shell racemodel vehicle)
set(ZORVIK_DEPS_ads engine platform shell racemodel)
set(ZORVIK_DEPS_frontend engine platform shell racemodel vehicle bike ads)
set(ZORVIK_DEPS_race engine platform shell racemodel vehicle bike opponents ads frontend)
set(ZORVIK_DEPS_scenes engine platform shell racemodel vehicle bike opponents ads frontend race)
set(ZORVIK_DEPS_app engine platform shell racemodel vehicle bike opponents ads frontend race scenes)
