#include "system_errors.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::string DescribeSystemError(int error) {
    switch (error) {
    case ENOENT:
        return "нет такого файла или папки";
    case EACCES:
    case EPERM:
        return "нет прав доступа";
    case EISDIR:
        return "это папка, а не файл";
    case ENOTDIR:
        return "часть пути — не папка";
    case ENOSPC:
    case EDQUOT:
        return "на диске нет места";
    case EFBIG:
        return "файл больше, чем разрешено записывать";
    case EROFS:
        return "диск доступен только для чтения";
    case ENAMETOOLONG:
        return "слишком длинное имя";
    case ELOOP:
        return "слишком много символических ссылок";
    case EIO:
        return "ошибка ввода-вывода";
    case ETXTBSY:
    case EBUSY:
        return "файл занят";
    case ENXIO:
    case ENODEV:
        return "такого устройства нет";
    case EBADF:
        return "файл не открыт";
    case EAGAIN:
        return "данных пока нет, а ждать их нельзя";
    case EINTR:
        return "операция прервана";
    case EINVAL:
        return "с этим файлом так нельзя";
    case EOPNOTSUPP:
        return "файловая система этого не умеет";
    case EMFILE:
    case ENFILE:
        return "открыто слишком много файлов";
    case ENOMEM:
    case ENOBUFS:
        return "не хватает памяти";
    case EOVERFLOW:
        return "файл слишком велик для этой программы";
    case EXDEV:
        return "файлы на разных дисках";
    case EMLINK:
        return "у файла слишком много имён";
    case EEXIST:
        return "такой файл уже есть";
    case ENOTEMPTY:
        return "папка не пуста";
    case ESPIPE:
        return "в этом файле нельзя перейти к нужному месту";
    case EPIPE:
    case ECONNRESET:
    case ENOTCONN:
        return "другая сторона соединения закрыла его";
    case ETIMEDOUT:
        return "время ожидания истекло";
    case ESTALE:
        return "файл на сетевом диске больше недоступен";
    case EFAULT:
        return "неверный адрес в памяти";
    default: {
        // Never the system's English text: its name, which a search finds.
        const char* name = strerrorname_np(error);
        return "системная ошибка " + std::to_string(error) +
               (name == nullptr ? std::string() : " (" + std::string(name) + ")");
    }
    }
}

std::string NotRegularFile(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return DescribeSystemError(EISDIR);
    }
    const char* what = S_ISFIFO(mode)   ? "именованный канал"
                       : S_ISSOCK(mode) ? "сокет"
                       : S_ISCHR(mode)  ? "устройство"
                       : S_ISBLK(mode)  ? "диск"
                                        : "особый файл";
    return std::string("это ") + what + ", а не обычный файл";
}
