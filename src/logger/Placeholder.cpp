namespace audrel::logger {}
