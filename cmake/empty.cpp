// A folder without code of its own yet still yields a library.
