namespace audrel::files {}
